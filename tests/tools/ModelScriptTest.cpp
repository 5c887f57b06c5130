// The model scripts: what each command draws, and the line a mistake is reported on.
#include <gtest/gtest.h>

#include <string>

#include "content/ModelScript.h"

namespace {

// The second argument is the name that error messages carry before the line number, as in
// "test.model:2:".
content::ModelSource Script(const std::string& text) {
    return content::RunModelScript(text, "test.model");
}

int Count(const content::ModelSource& m, ColorCode kind) {
    int n = 0;
    for (const PositionBlock& b : m.Blocks()) n += b.ColorCode() == kind;
    return n;
}

TEST(ModelScript, BoxesTheirFacesSidesAndEdges) {
    const std::string kinds = "size 5\nkind S Stone\n";
    // Both corners are included, so 0 to 2 spans three cells and the box holds 27. The shell loses
    // the centre cell (26), the walls keep a ring of 8 in each of three layers (24), and the frame
    // keeps 8 corners and 12 edge middles (20).
    EXPECT_EQ(Script(kinds + "box 0 0 0 2 2 2 S").Blocks().size(), 27u);
    EXPECT_EQ(Script(kinds + "shell 0 0 0 2 2 2 S").Blocks().size(), 26u);
    EXPECT_EQ(Script(kinds + "walls 0 0 0 2 2 2 S").Blocks().size(), 24u);
    EXPECT_EQ(Script(kinds + "frame 0 0 0 2 2 2 S").Blocks().size(), 20u);
    EXPECT_EQ(Script(kinds + "box 2 2 2 0 0 0 S").Blocks().size(), 27u) << "corners in any order";
}

TEST(ModelScript, RoundSolidsFollowTheRadiusRuleAndAreCutAtTheBox) {
    // Radius 1 is a plus sign, radius 2 a 5 x 5 square without its corners.
    EXPECT_EQ(Script("size 5\ncylinder 2 2 0 0 1 Stone").Blocks().size(), 5u);
    EXPECT_EQ(Script("size 5\ncylinder 2 2 0 0 2 Stone").Blocks().size(), 21u);
    // 16 is what remains of the 21 cells of radius 2 once the 5 cells of radius 1 are taken out.
    EXPECT_EQ(Script("size 5\npipe 2 2 0 0 2 Stone").Blocks().size(), 16u);
    // A sphere centred on the floor keeps its upper half only.
    const content::ModelSource half = Script("size 5\nsphere 2 0 2 1 Stone");
    // A whole sphere of radius 1 is its centre and six neighbours, 7 cells; the one below the
    // floor is dropped without an error.
    EXPECT_EQ(half.Blocks().size(), 6u);
    EXPECT_EQ(Script("size 5\ndome 2 0 2 1 1 1 Stone").Blocks().size(), 6u);
}

TEST(ModelScript, LinesReplaceAndCarving) {
    // The diagonal puts stone into six cells. The replacement turns the three from (0, 0, 0) to
    // (2, 2, 2) into dirt, and the "." kind empties (5, 5, 5), which leaves two of stone.
    const content::ModelSource m =
        Script("size 6\nline 0 0 0 5 5 5 Stone\nreplace 0 0 0 2 2 2 Stone Dirt\nbox 5 5 5 5 5 5 .");
    EXPECT_EQ(Count(m, ColorCode::Dirt), 3);
    EXPECT_EQ(Count(m, ColorCode::Stone), 2);
}

TEST(ModelScript, RepeatsShiftAndMirrorsReflect) {
    // The count includes the unshifted copy: three passes, each 2 further along x, fill 0, 2 and
    // 4.
    const content::ModelSource m = Script("size 10 1 1\nrepeat 3 2 0 0\nbox 0 0 0 0 0 0 Stone\nend");
    EXPECT_EQ(m.At({0, 0, 0}), ColorCode::Stone);
    EXPECT_EQ(m.At({2, 0, 0}), ColorCode::Stone);
    EXPECT_EQ(m.At({4, 0, 0}), ColorCode::Stone);
    EXPECT_EQ(m.Blocks().size(), 3u);
    // The mirror keeps the original and adds a copy at 9 - x, so the block at 1 also appears at 8.
    const content::ModelSource mirrored = Script("size 10 1 1\nmirror x 9\nbox 1 0 0 1 0 0 Dirt\nend");
    EXPECT_EQ(mirrored.At({1, 0, 0}), ColorCode::Dirt);
    EXPECT_EQ(mirrored.At({8, 0, 0}), ColorCode::Dirt);
    // A repeat inside a mirror is mirrored as a whole.
    const content::ModelSource both =
        Script("size 10 1 1\nmirror x 9\nrepeat 2 1 0 0\nbox 0 0 0 0 0 0 Dirt\nend\nend");
    // The repeat fills 0 and 1, and the mirror adds 9 and 8.
    EXPECT_EQ(both.Blocks().size(), 4u);
    EXPECT_EQ(both.At({9, 0, 0}), ColorCode::Dirt);
    EXPECT_EQ(both.At({8, 0, 0}), ColorCode::Dirt);
}

TEST(ModelScript, LayersRunUpAndPicturesRunDownFromTheTopRow) {
    // Characters run along x, rows along z, and "--" moves one layer up in y.
    const content::ModelSource layers =
        Script("size 3 2 2\nkind G Glass\nlayers 0 0 0\n|G  |\n| G |\n--\n|  G|\nend");
    EXPECT_EQ(layers.At({0, 0, 0}), ColorCode::Glass);
    EXPECT_EQ(layers.At({1, 0, 1}), ColorCode::Glass) << "the second row lies one cell further front";
    EXPECT_EQ(layers.At({2, 1, 0}), ColorCode::Glass) << "the next layer lies one cell up";
    // The last number is the depth along z. With two rows the first lands at y = 1 and the second
    // at y = 0; the two marks, each two cells deep, make four blocks, so spaces draw nothing.
    const content::ModelSource picture =
        Script("size 3 2 2\nkind R Bricks\npicture 0 0 0 2\n|R  |\n|  R|\nend");
    EXPECT_EQ(picture.At({0, 1, 0}), ColorCode::Bricks) << "the top row is the upper one";
    EXPECT_EQ(picture.At({2, 0, 1}), ColorCode::Bricks) << "two cells deep";
    EXPECT_EQ(picture.Blocks().size(), 4u);
}

TEST(ModelScript, TubesAreStoredInCreationSpace) {
    const content::ModelSource m =
        Script("name Test\nabout One tube\nsize 4\ntube Star ConcreteRed\n0 0 0 1\n3 3 3 0.5\nend");
    EXPECT_EQ(m.name, "Test");
    EXPECT_EQ(m.description, "One tube");
    ASSERT_EQ(m.tubes.size(), 1u);
    EXPECT_EQ(m.tubes[0].shape, PolylineShape::Star);
    ASSERT_EQ(m.tubes[0].polylinePoints.size(), 2u);
    // The centre of cell 0 of 4 lies at -1 + 2 * 0.5 / 4.
    EXPECT_FLOAT_EQ(m.tubes[0].polylinePoints[0].position.x, -0.75f);
    // Cell 3 of 4 has its centre at -1 + 2 * 3.5 / 4 = 0.75.
    EXPECT_FLOAT_EQ(m.tubes[0].polylinePoints[1].position.y, 0.75f);
    // Lengths scale by 2 / size without the shift, so a radius of 1 cell becomes 2 / 4 = 0.5.
    EXPECT_FLOAT_EQ(m.tubes[0].polylinePoints[0].radius, 0.5f);
    const content::ModelSource smooth =
        Script("size 4\ntube Circle ConcreteRed smooth 4\n0 0 0 1\n3 3 3 1\nend");
    // Smoothing by 4 cuts the single span between the two points into four, which takes five
    // points.
    EXPECT_EQ(smooth.tubes[0].polylinePoints.size(), 5u);
}

// A script with one mistake and the complete error text expected for it, line number included.
struct BadScript {
    const char* text;
    const char* message;
};

TEST(ModelScript, MistakesNameTheirLine) {
    // Mistakes that concern a whole block, such as a missing "end" or a tube with too few points,
    // name the line that opens it, even when the wrong point stands further down. A malformed
    // picture row names its own line.
    const BadScript cases[] = {
        {"box 0 0 0 1 1 1 Stone", "test.model:1: \"size\" comes before anything is drawn"},
        {"size 4\nbox 0 0 0 4 0 0 Stone", "test.model:2: cell (4, 0, 0) lies outside the size"},
        {"size 4\n\nbox 0 0 0 1 1 1 Q", "test.model:3: no kind is named 'Q'"},
        {"size 4\nbox 0 0 0 1 1 1 Marble", "test.model:2: no block kind \"Marble\""},
        {"size 4\nrepeat 2 1 0 0\nbox 0 0 0 0 0 0 Stone", "test.model:2: \"repeat\" has no \"end\""},
        {"size 4\nend", "test.model:2: \"end\" without a block to close"},
        {"size 4\nbox 0 0 0 1 1 Stone", "test.model:2: \"box\" takes 7 values"},
        {"size 4\nbox 0 0 x 1 1 1 Stone", "test.model:2: \"x\" is not a whole number"},
        {"size 4\nsquiggle 1", "test.model:2: unknown command \"squiggle\""},
        {"size 4\ntube Blob Stone\n0 0 0 1\n1 1 1 1\nend", "test.model:2: no tube shape \"Blob\""},
        {"size 4\ntube Circle Stone\n0 0 0 1\nend", "test.model:2: a tube needs at least two points"},
        {"size 4\ntube Circle Stone\n0 0 0 1\n9 0 0 1\nend",
         "test.model:2: a tube point lies outside the size"},
        {"size 4\npicture 0 0 0 1\nWW\nend", "test.model:3: a row is written between '|' marks"},
        {"kind S Stone", "test.model:1: the model never gives its size"},
        {"size 0", "test.model:1: a size runs from 1 to 256"},
    };
    for (const BadScript& c : cases) {
        try {
            Script(c.text);
            // Reached only when the script is accepted. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.text;
        }
    }
}

}  // namespace
