#pragma once
// The button faces of the freeform panels, by resource name ("pen_button_icon_1",
// "GUI/shapes2/shape_deactive"). By default a name is the packaged PNG "Resources/<name>.png"; tests and
// other front ends may supply their own source. A face that is missing or unreadable is logged once and
// comes back without a picture, still carrying its name, so the panel keeps working.
#include <functional>
#include <string>

#include "engine/ui/Sprite.h"

namespace PanelSprites {

using Source = std::function<engine::ui::Sprite(const std::string& name)>;

// Replaces where sprites come from; an empty function restores the packaged resources. Returns the
// previous source.
Source SetSource(Source source);
engine::ui::Sprite Load(const std::string& name);

}  // namespace PanelSprites
