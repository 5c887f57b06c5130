#pragma once
// Paints every sprite of app/shell/SpriteNames.h from the icons, the button faces and the models, in one
// style: chunky bevelled faces (stone grey, gold when active, grass green for the main action), 16 x 16
// icons on them, a near-black outline.
#include <map>
#include <string>

#include "content/ModelSource.h"
#include "editing/ChestObject.h"
#include "sprites/PixelArt.h"
#include "sprites/VoxelSprite.h"

namespace sprites {

struct SpriteSources {
    std::map<std::string, Canvas> icons;                  // by icon name (tools/sprites/Icons.txt)
    KindColours kindColours{};                            // for the object pictures
    std::map<ChestObject, content::ModelSource> objects;  // every object, grown trees included
};

// The sprite's art pixels. Throws std::runtime_error for a name it has no painting for or an icon
// that is missing, so a new name in the list cannot go without its picture.
Canvas PaintSprite(const std::string& name, const SpriteSources& sources);

}  // namespace sprites
