#pragma once
// One listed creation: what a cell of the creations browser shows, and the menu's request of which
// creation the next scene opens.
#include <memory>
#include <optional>
#include <string>

#include "engine/Image.h"

struct Item {
    std::optional<std::string> itemTitle;            // absent when the metadata cannot be read
    std::shared_ptr<const engine::Image> itemImage;  // the preview; absent until loaded or when none
    std::string storageID;                           // a local storage ID, or a folder path
    bool absolutePath = false;                       // storageID is a folder path (featured, inbox)
};
