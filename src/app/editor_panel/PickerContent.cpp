/*
 * Builds the picker buttons by writing scene XML as text and loading it into the running scene in
 * one go. The group tables supply the content and its order, the builders turn them into template
 * objects, and LoadUnder moves the result below the given parent. BlockGroupInView later reads
 * that hierarchy back by object name, so the "Blockdelim" and "BlockSection" prefixes and the
 * child order must agree between the two.
 */
#include "app/editor_panel/PickerContent.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/RectTransform.h"
#include "formats/XmlText.h"

namespace app {
namespace {

// The first six kinds of the first group are the everyday ones and keep their own slot face.
constexpr int kFeaturedKinds = 6;

// Loads objects written with the editor's templates into the running scene and moves them under
// `parent`, in order. The scene file of the editor is their source name, so its errors name it.
void LoadUnder(engine::Scene& scene, engine::Transform& parent, const std::string& objects) {
    const std::string text = "<scene name=\"" + scene.name() +
                             "\"><use templates=\"Templates/EditorControls.xml\"/>" + objects + "</scene>";
    // Root objects from this index on are the ones the load adds, which relies on new roots being
    // appended at the end.
    const size_t before = scene.rootObjects().size();
    engine::SceneFile::LoadMore(scene, text, "Scenes/Editor.xml");
    // The new roots are gathered first and moved afterwards, so the loop does not walk a list that
    // reparenting may change.
    std::vector<engine::GameObject*> loaded;
    for (size_t i = before; i < scene.rootObjects().size(); ++i)
        loaded.push_back(scene.rootObjects()[i].get());
    for (engine::GameObject* object : loaded) object->transform().SetParent(&parent, false);
}

}  // namespace

// Both ends of a range are included and the kinds between them follow the numeric order of
// ColorCode. A kind inserted into the enum within a range therefore gets a button here without any
// edit to this table.
const std::vector<BlockGroup>& BlockGroups() {
    static const std::vector<BlockGroup> groups = {
        {nullptr, ColorCode::GrassBlock, ColorCode::Glowstone},
        {"BlockGroupMinerals", ColorCode::CoalBlock, ColorCode::RedstoneBlock},
        {"BlockGroupWood", ColorCode::OakWood, ColorCode::DarkOakWoodPlanks},
        {"BlockGroupConcrete", ColorCode::ConcreteWhite, ColorCode::ConcreteBlack},
        {"BlockGroupGlass", ColorCode::Glass, ColorCode::StainedGlassBlack},
        {"BlockGroupTerracotta", ColorCode::Terracotta, ColorCode::TerracottaBlack},
        {"BlockGroupGlazedTerracotta", ColorCode::GlazedTerracottaWhite, ColorCode::GlazedTerracottaBlack},
    };
    return groups;
}

// Flattened in this order, the IDs must match the names given to BuildObjectButtons: BasicPack has
// 10 entries, so names[10] belongs to Acacia. An ID may repeat across groups, as Skyscraper does,
// because the group name goes in front of it.
const std::vector<ObjectGroup>& ObjectGroups() {
    static const std::vector<ObjectGroup> groups = {
        {"BasicPack",
         {"House", "Plantation", "Bloxy", "BrickHouse", "Fountain", "Lighthouse", "Tower", "Car",
          "StationWagon", "Truck"}},
        {"TreePack", {"Acacia", "BigJungleTree", "Birch", "Fir", "GreatOak", "Juniper", "Oak", "Treehouse"}},
        {"CityPack",
         {"Building", "BrickBuilding", "BloxyFountain", "Warehouse", "Firestation", "Hospital", "CompanyInc",
          "Skyscraper", "CityHall", "CubeFountain", "ModernVilla"}},
        {"SpacePack",
         {"Antenna", "CargoShip", "Fighter", "Moonbase", "SatelliteDish", "Silo", "SolarPanels",
          "SpaceShuttle", "Twintip", "Observatory", "BatteryTanks", "CraneTruck"}},
        {"MonsterPack",
         {"Block", "Eyebert", "Giganto", "Goodzilla", "KongKong", "MrLavaLarva", "Quadropod", "Robozilla",
          "Skyscraper", "TheDentist"}},
    };
    return groups;
}

void BuildBlockPicker(engine::Scene& scene, engine::Transform& parent,
                      const std::vector<std::string>& titles) {
    std::string objects;
    const std::vector<BlockGroup>& groups = BlockGroups();
    for (size_t g = 0; g < groups.size(); ++g) {
        // A missing title becomes an empty string, so a short list still builds the group's
        // buttons.
        const std::string title = g < titles.size() ? titles[g] : std::string();
        // Titles are escaped because they land inside XML attributes, where a quote or an
        // ampersand would break the text being loaded.
        if (g > 0)
            objects += "<object name=\"Blockdelim" + formats::EscapeXmlText(title) +
                       "\" template=\"BlockDelim\" title=\"" + formats::EscapeXmlText(title) + "\"/>";
        objects +=
            "<object name=\"BlockSection" + formats::EscapeXmlText(title) + "\" template=\"BlockSection\">";
        const int first = static_cast<int>(groups[g].first), last = static_cast<int>(groups[g].last);
        for (int code = first; code <= last; ++code) {
            const std::string kind(ColorCodeName(static_cast<ColorCode>(code)));
            // Codes first to first + 5 of the first group qualify; the same positions in later
            // groups get the plain slot.
            const bool featured = g == 0 && code - first < kFeaturedKinds;
            objects += "<object name=\"BlockButton" + kind + "\" template=\"BlockPickerButton\" kind=\"" +
                       kind + "\" slot=\"" + (featured ? "FeaturedSlot" : "Slot") + "\"/>";
        }
        // A group of 16 kinds leaves 4 in its last row of six and gets 2 placeholders; one of 12
        // gets none.
        for (int i = 0; i < PlaceholdersFor(last - first + 1, kBlockRow); ++i)
            objects += "<object name=\"BlockPlaceholder\" template=\"BlockPlaceholder\"/>";
        objects += "</object>";
    }
    LoadUnder(scene, parent, objects);
}

// Counts a heading and the section after it as one group. The first group has no heading, so its
// section counts by itself: section, heading, section, heading, section yields groups 0, 1, 1, 2,
// 2. Children with other names are passed over.
int BlockGroupInView(const engine::Transform& parent, float viewTop, bool atEnd) {
    int group = -1, at = 0;
    bool headed = false;  // the group's heading came before its section
    for (int i = 0; i < parent.childCount(); ++i) {
        const engine::GameObject& child = parent.GetChild(i).gameObject();
        const bool heading = child.name.starts_with("Blockdelim"),
                   section = child.name.starts_with("BlockSection");
        if (!heading && !section) continue;
        if (section && headed) {
            headed = false;
            continue;
        }
        ++group;
        headed = heading;
        // Later matches overwrite earlier ones, so the lowest group that has reached the top wins.
        // With viewTop at 1000 and top edges at 1400, 999.6 and 700, groups 0 and 1 pass the test
        // and the result is 1. With atEnd each group passes, which leaves the last.
        const auto* rect = child.GetComponent<engine::ui::RectTransform>();
        // Half a pixel of slack: a heading scrolled exactly to the top counts as there.
        if (atEnd || (rect && rect->pixelRect().max.y >= viewTop - 0.5f)) at = group;
    }
    return at;
}

void BuildObjectButtons(engine::Scene& scene, engine::Transform& parent,
                        const std::vector<std::string>& names) {
    std::string objects;
    size_t n = 0;
    for (const ObjectGroup& group : ObjectGroups())
        for (const char* id : group.ids) {
            // n runs on across the groups and does not restart at each one. Where the list of
            // names is too short, the ID serves as the title.
            const std::string name = n < names.size() ? names[n] : std::string(id);
            ++n;
            objects += "<object name=\"" + std::string(group.name) + id +
                       "\" template=\"ObjectPickerButton\" group=\"" + group.name + "\" id=\"" + id +
                       "\" title=\"" + formats::EscapeXmlText(name) + "\"/>";
        }
    // Two spares cover the worst case of one button in the last row: 10 objects need both, 11 need
    // one and 12 need none.
    for (int i = 0; i < kObjectRow - 1; ++i)
        objects += "<object name=\"Placeholder\" template=\"ObjectPlaceholder\"/>";
    LoadUnder(scene, parent, objects);
}

}  // namespace app
