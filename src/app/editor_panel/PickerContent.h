#pragma once
// The contents of the editor's two pickers, built when the editor panel wakes from templates of
// Templates/EditorControls.xml: the block picker's seven groups (a title, then rows of six buttons, the
// last row filled with placeholders) and every object button of the object picker (named group + ID,
// three to a row; the groups are filtered by the panel).
#include <string>
#include <vector>

#include "model/ColorCode.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace app {

struct BlockGroup {
    const char* titleKey;  // none for the first group, which has no heading
    ColorCode first, last;
};
const std::vector<BlockGroup>& BlockGroups();
inline constexpr int kBlockRow = 6;
inline constexpr int kObjectRow = 3;
// Placeholders that fill the last row of `count` buttons.
constexpr int PlaceholdersFor(int count, int row) {
    return count % row == 0 ? 0 : row - count % row;
}

struct ObjectGroup {
    const char* name;  // "TreePack"
    std::vector<const char*> ids;
};
const std::vector<ObjectGroup>& ObjectGroups();

// Builds under `parent`, for each group in order: a delimiter "Blockdelim" + title holding the title
// (groups after the first), a section "BlockSection" + title with one button "BlockButton" + kind per
// kind and the placeholders. `titles` are the groups' localised titles.
void BuildBlockPicker(engine::Scene& scene, engine::Transform& parent,
                      const std::vector<std::string>& titles);
// The group the picker's view is in: the last one whose heading (the first group's section) starts at or
// above `viewTop`, a screen y in pixels; at the end of the list (`atEnd`) the last group, whose rows may
// never reach the top. 0 when nothing is built.
int BlockGroupInView(const engine::Transform& parent, float viewTop, bool atEnd);
// Builds under `parent` one button per object, named group + ID, with its sprite and localised name, and
// two buttons "Placeholder" (enough to fill a row of three after any group).
void BuildObjectButtons(engine::Scene& scene, engine::Transform& parent,
                        const std::vector<std::string>& names);

}  // namespace app
