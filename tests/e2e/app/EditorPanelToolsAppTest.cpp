// The whole app, run headless from the built executable: every tool of the tool bar is selected and used
// on the creation as a user taps and drags, and an object of each of the five groups is stamped on the
// ground. After each step the creation is saved under a name of its own, so that what each tool did is
// read back from the data folder.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "storage/CreationFile.h"
#include "storage/Database.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

using engine::Vector3;

constexpr int kWidth = 1280, kHeight = 720;

// A point of the new build in cell units: (x, y, z) is the corner of cell (x, y, z).
std::string At(float x, float y, float z) {
    return ScriptPosition(NewBuildScreenOf(Vector3(x, y, z), kWidth, kHeight));
}
// The top face of the cell.
std::string TopOf(int x, int y, int z) {
    return At(x + 0.5f, y + 1.0f, z + 0.5f);
}

std::string Press(const std::string& at) {
    return "mouse down " + at + "\nframes 1\nmouse up " + at + "\nframes 4\n";
}
// A drag through the points, a frame at each.
std::string Drag(const std::vector<std::string>& points) {
    std::string script = "mouse down " + points.front() + "\nframes 1\n";
    for (size_t i = 1; i < points.size(); ++i) script += "mouse move " + points[i] + "\nframes 1\n";
    return script + "mouse up " + points.back() + "\nframes 4\n";
}
// Along the floor from (x0, z) to (x1, z), a cell a frame.
std::string StrokeOnTheFloor(float x0, float x1, float z) {
    std::vector<std::string> points;
    for (float x = x0; x <= x1; x += 1.0f) points.push_back(At(x, 0, z));
    return Drag(points);
}

// Saves the creation under that name, a new folder each time (the first is a save, later ones save as).
class Snapshots {
  public:
    std::string Take(const std::string& name) {
        std::string script = Tap("OptionsButton") + Tap("SaveNoQuitButton") +
                             TypeInto("SaveNoQuitInputField", name, static_cast<int>(last_.size()));
        script += Tap(last_.empty() ? "SaveButtonNoQuit" : "SaveAsButtonNoQuit", 6);
        last_ = name;
        return script;
    }

  private:
    std::string last_;
};

using Cells = std::map<std::tuple<int, int, int>, ColorCode>;
Cells CellsOf(const std::vector<PositionBlock>& blocks) {
    Cells cells;
    for (const PositionBlock& b : blocks)
        cells[{b.Position().x, b.Position().y, b.Position().z}] = b.ColorCode();
    return cells;
}
int CountOf(const Cells& cells, ColorCode kind) {
    int n = 0;
    for (const auto& [at, code] : cells) n += code == kind;
    return n;
}
// The cells of `after` that `before` lacks or holds with another kind.
Cells Added(const Cells& before, const Cells& after) {
    Cells added;
    for (const auto& [at, code] : after)
        if (auto it = before.find(at); it == before.end() || it->second != code) added[at] = code;
    return added;
}
std::multiset<ColorCode> KindsOf(const Cells& cells) {
    std::multiset<ColorCode> kinds;
    for (const auto& [at, code] : cells) kinds.insert(code);
    return kinds;
}

// Whether every cell of `moved` holds the kind `from` holds one offset away, the same offset for all.
bool IsShiftedCopyOf(const Cells& moved, const Cells& from) {
    if (moved.empty()) return false;
    const auto [x, y, z] = moved.begin()->first;
    for (const auto& [source, kind] : from) {
        const auto [sx, sy, sz] = source;
        const int dx = x - sx, dy = y - sy, dz = z - sz;
        bool all = true;
        for (const auto& [at, code] : moved) {
            const auto it = from.find({std::get<0>(at) - dx, std::get<1>(at) - dy, std::get<2>(at) - dz});
            all = all && it != from.end() && it->second == code;
        }
        if (all) return true;
    }
    return false;
}

// One object of each group, small enough for a new build and not a vehicle (whose body takes a random
// colour); the oak is grown, the others are models.
struct Object {
    std::string group, id;
};
const std::vector<Object> kObjects = {{"BasicPack", "Lighthouse"},
                                      {"TreePack", "Oak"},
                                      {"CityPack", "Skyscraper"},
                                      {"SpacePack", "Antenna"},
                                      {"MonsterPack", "Block"}};

// The kinds an object is made of and how many blocks it has (a grown oak: at least).
std::pair<std::set<ColorCode>, size_t> MadeOf(const Object& object) {
    if (object.id == "Oak") return {{ColorCode::OakWood, ColorCode::OakLeaves}, 20};
    // Every block of the file, as the stamp reads it (some models reach past the size they declare).
    const fs::path model =
        BuiltAssetFolder() / "ObjectModels" / object.group / object.id / Database::kBrixmoldFileName;
    const Database::CreationContent content = storage::DecodeCreationFile(ReadBytes(model));
    std::set<ColorCode> kinds;
    for (const PositionBlock& b : content.activeBlocks) kinds.insert(b.ColorCode());
    return {kinds, content.activeBlocks.size()};
}

TEST(EditorPanelTools, EveryToolChangesTheBlocksAsItShouldAndAnObjectOfEachGroupIsStamped) {
    TempFolder dir;
    Snapshots snapshot;
    std::string script = kIntoTheEditor;
    // Draw (the tool on show at the start, Stone): a line along the floor at z = 8, cells 3 to 12.
    script +=
        Tap("EreaseButton") + Tap("DrawButton") + StrokeOnTheFloor(3.5f, 12.5f, 8.5f) + snapshot.Take("s01");
    script += Tap("EreaseButton") + Press(TopOf(12, 0, 8)) + snapshot.Take("s02");
    script += Tap("PaintButton", 30) + Tap("MenuButton") + Tap("BlockButtonGlowstone") +
              Press(TopOf(10, 0, 8)) + snapshot.Take("s03");
    script += Tap("FillButton", 30) + Tap("MenuButton") + Tap("BlockButtonDirt") + Press(TopOf(4, 0, 8)) +
              snapshot.Take("s04");
    script += Tap("ExtrudeButton") +
              Drag({TopOf(6, 0, 8), At(6.5f, 1.5f, 8.5f), At(6.5f, 2.5f, 8.5f), At(6.5f, 3.5f, 8.5f),
                    At(6.5f, 4.0f, 8.5f)}) +
              snapshot.Take("s05");
    // Ground at z = 3, away from the line: raised, then (the same button again) lowered.
    const std::string ground = Drag({At(8.0f, 0, 3.5f), At(8.5f, 0, 3.5f), At(9.0f, 0, 3.5f)});
    script += Tap("RaiseButton") + ground + snapshot.Take("s06");
    script += Tap("RaiseButton") + ground + snapshot.Take("s07");
    // The eyedropper takes the Glowstone, which the next stroke (at z = 13) draws.
    script += Tap("EyedropperButton") + Press(TopOf(10, 0, 8)) + Tap("DrawButton") +
              StrokeOnTheFloor(4.5f, 8.5f, 13.5f) + snapshot.Take("s08");
    // Move the line sideways, turn it a quarter and copy it upwards, each undone after its snapshot. The
    // drags are in screen pixels from the press: the plane they move on faces the camera.
    const auto from = [&](int dx, int dy) {
        const engine::Vector2 p = NewBuildScreenOf(Vector3(4.5f, 1, 8.5f), kWidth, kHeight);
        return ScriptPosition(p + engine::Vector2(static_cast<float>(dx), static_cast<float>(dy)));
    };
    script += Tap("MoveButton") + Drag({from(0, 0), from(20, 0), from(40, 0), from(60, 0)}) +
              snapshot.Take("s09") + Tap("UndoButton");
    // A quarter turn needs a swipe of more than 6% of the screen's width; this is one.
    script += Tap("RotateButton") + Drag({from(0, 0), from(50, 0), from(100, 0)}) + snapshot.Take("s10") +
              Tap("UndoButton");
    script += Tap("CopyButton") + Drag({from(0, 0), from(0, 60), from(0, 120), from(0, 180)}) +
              snapshot.Take("s11") + Tap("UndoButton");
    // An object of each group on the ground at the back, each undone after its snapshot.
    script += Tap("ObjectButton", 30);
    int shot = 12;
    for (const auto& [group, id] : kObjects) {
        script += Tap("MenuButton") + Tap(group + "GroupButton") + Tap(group + id);
        script += Press(At(8.0f, 0, 1.5f)) + snapshot.Take("s" + std::to_string(shot++)) + Tap("UndoButton");
    }
    SeedSettings(dir.Path(), R"({"HasPlayedEditorOnboarding": 1})");  // past the first-use pages
    const RunResult run = RunAppScript(dir.Path(), script, kWidth, kHeight);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::map<std::string, Cells> saved;
    for (const SavedCreation& creation : SavedCreations(dir.Path()))
        saved[creation.name] = CellsOf(creation.blocks);
    ASSERT_EQ(saved.size(), 11u + kObjects.size()) << run.err;

    const Cells& drawn = saved["s01"];
    EXPECT_GE(drawn.size(), 10u) << "a line of cells 3 to 12";
    EXPECT_EQ(CountOf(drawn, ColorCode::Stone), static_cast<int>(drawn.size()));
    for (int x = 3; x <= 12; ++x) EXPECT_TRUE(drawn.count({x, 0, 8})) << "cell " << x;

    const Cells& erased = saved["s02"];
    EXPECT_LT(erased.size(), drawn.size());
    EXPECT_FALSE(erased.count({12, 0, 8}));
    EXPECT_TRUE(Added(drawn, erased).empty()) << "erasing adds nothing";

    const Cells& painted = saved["s03"];
    EXPECT_EQ(painted.size(), erased.size());
    EXPECT_EQ(painted.at({10, 0, 8}), ColorCode::Glowstone);
    EXPECT_EQ(painted.at({4, 0, 8}), ColorCode::Stone) << "only under the brush";

    // The fill turns the Stone connected to cell 4 to Dirt, up to the Glowstone.
    const Cells& filled = saved["s04"];
    EXPECT_EQ(filled.size(), painted.size());
    for (int x = 3; x < 10; ++x)
        if (painted.count({x, 0, 8}) && painted.at({x, 0, 8}) == ColorCode::Stone) {
            EXPECT_EQ(filled.at({x, 0, 8}), ColorCode::Dirt) << "cell " << x;
        }
    EXPECT_EQ(CountOf(filled, ColorCode::Glowstone), CountOf(painted, ColorCode::Glowstone));

    const Cells& extruded = saved["s05"];
    EXPECT_GT(extruded.size(), filled.size());
    for (const auto& [at, code] : Added(filled, extruded)) {
        EXPECT_GT(std::get<1>(at), 0) << "extruded upwards";
        EXPECT_EQ(std::get<2>(at), 8) << "from the line";
    }

    const Cells& raised = saved["s06"];
    const Cells mound = Added(extruded, raised);
    EXPECT_FALSE(mound.empty());
    for (const auto& [at, code] : mound) EXPECT_LT(std::get<2>(at), 8) << "the ground rises where pressed";
    const Cells& lowered = saved["s07"];
    EXPECT_LT(lowered.size(), raised.size());
    EXPECT_TRUE(Added(raised, lowered).empty()) << "lowering adds nothing";

    const Cells& picked = saved["s08"];
    const Cells stroke = Added(lowered, picked);
    EXPECT_GE(stroke.size(), 4u);
    EXPECT_EQ(CountOf(stroke, ColorCode::Glowstone), static_cast<int>(stroke.size()))
        << "the eyedropper's Glowstone";

    // The move carries the line and its wall sideways; the turn keeps every block; the copy leaves the
    // original and adds the same blocks higher up.
    const Cells& moved = saved["s09"];
    EXPECT_EQ(KindsOf(moved), KindsOf(picked));
    EXPECT_FALSE(Added(picked, moved).empty()) << "the move changed no cell";
    EXPECT_TRUE(IsShiftedCopyOf(Added(picked, moved), picked));
    const Cells& turned = saved["s10"];
    EXPECT_EQ(KindsOf(turned), KindsOf(picked));
    const Cells turnedCells = Added(picked, turned);
    EXPECT_GE(turnedCells.size(), 8u);
    for (const auto& [at, code] : turnedCells) EXPECT_NE(std::get<2>(at), 8) << "the line now runs along z";
    const Cells& copiedAll = saved["s11"];
    const Cells copied = Added(picked, copiedAll);
    EXPECT_GE(copied.size(), 8u);
    EXPECT_EQ(copiedAll.size(), picked.size() + copied.size()) << "the original stays";
    EXPECT_TRUE(IsShiftedCopyOf(copied, picked));

    int n = 12;
    for (const Object& object : kObjects) {
        const auto [kinds, count] = MadeOf(object);
        const Cells stamp = Added(picked, saved["s" + std::to_string(n++)]);
        EXPECT_GE(stamp.size(), count / 2) << object.group << object.id;
        for (const auto& [at, code] : stamp)
            EXPECT_TRUE(kinds.count(code)) << object.group << object.id << " " << static_cast<int>(code);
    }
}

}  // namespace
}  // namespace app::test
