// Tubes into the creation file's shape records and back, through the real creation file.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Physics.h"
#include "freeform/ShapeRecords.h"
#include "freeform/support/FreeformFixture.h"
#include "storage/Database.h"
#include "support/TempFolder.h"

namespace {

using engine::Vector3;
namespace fs = std::filesystem;

// The point `to` only sets the ray's direction: the cast has no length limit and can hit beyond
// it. The mask leaves nothing but the Freeform layer to be hit.
std::optional<engine::RaycastHit> CastAtTubes(const engine::Scene& scene, const Vector3& from,
                                              const Vector3& to) {
    return engine::Physics::Raycast(scene, engine::Ray(from, to - from), engine::Physics::kInfinity,
                                    engine::Layers::Mask(engine::Layers::Freeform));
}

// Two separate fixtures stand for the session that saves and the one that loads; only the records
// and the file in the folder pass between them. The first position checks allow for rounding,
// because the move and the turn have been worked into the points. From the file onwards the
// records must match exactly.
TEST(ShapeRecordsTest, SavedTubesComeBackWhereTheyWereSeenWithAnEmptyUndoHistory) {
    FreeformFixture saved;
    engine::GameObject* moved = saved.Draw({{-0.3f, 0, 0}, {0, 0.1f, 0}, {0.3f, 0, 0}},
                                           ColorCode::ConcreteGreen, PolylineShape::Star);
    engine::GameObject* turned =
        saved.Draw({{0, 0.4f, 0}, {0.2f, 0.4f, 0}}, ColorCode::ConcreteBlue, PolylineShape::Square, 0.05f);
    engine::GameObject* erased = saved.Draw({{0, -0.5f, 0}, {0.3f, -0.5f, 0}}, ColorCode::ConcreteCyan);
    saved.Draw({{0.5f, 0.5f, 0.5f}}, ColorCode::ConcreteBlack, PolylineShape::Triangle);  // a single point
    moved->transform().SetPosition({0.2f, 0.0f, 0.1f});
    // A quarter turn about the tube's middle: its ends, 0.1 to either side of (0.1, 0.4), swing to
    // (0.1, 0.3) and (0.1, 0.5).
    turned->transform().RotateAround({0.1f, 0.4f, 0}, {0, 0, 1}, 90.0f);
    saved.freeformEditor->BeginEraseShape(erased);
    saved.stack().PushAction(saved.freeformEditor->FinishEraseShape(erased));
    saved.Frame();

    // The records follow the drawing order with the erased tube left out, so the single point,
    // drawn fourth, is records[2]. Their points are in world space, with each object's placement
    // already applied.
    const std::vector<Database::FreeformShape> records = ShapeRecords::FromScene(*saved.root);
    ASSERT_EQ(records.size(), 3u) << "the erased tube is not saved";
    EXPECT_EQ(records[0].colorCode, ColorCode::ConcreteGreen);
    EXPECT_EQ(records[0].shape, PolylineShape::Star);
    EXPECT_LT(glm::distance(records[0].polylinePoints.front().position, Vector3(-0.1f, 0.0f, 0.1f)), 1e-6f)
        << "carried by the move";
    EXPECT_FLOAT_EQ(records[0].polylinePoints.front().radius, 0.1f);
    ASSERT_EQ(records[1].polylinePoints.size(), 2u);
    EXPECT_NEAR(records[1].polylinePoints[0].position.x, 0.1f, 1e-6f) << "carried by the turn";
    EXPECT_NEAR(records[1].polylinePoints[0].position.y, 0.3f, 1e-6f);
    EXPECT_NEAR(records[1].polylinePoints[1].position.y, 0.5f, 1e-6f);
    EXPECT_EQ(records[2].polylinePoints.size(), 1u);

    test_support::TempFolder folder;
    Database::SaveBrixmoldFileToAbsolutePath(folder.Path().string(), {}, Vector3i(16, 16, 16), records);
    const std::optional<Database::CreationContent> content =
        Database::LoadBrixmoldFileFromAbsolutePath(folder.Path().string());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->shapes, records) << "the file keeps every value as it was written";

    FreeformFixture loaded;
    EXPECT_EQ(loaded.freeformEditor->RebuildShapes(content->shapes), 3);
    // Rebuilt tubes get their meshes in the frame that follows, and the rays at the end of this
    // test need those meshes.
    loaded.Frame();
    EXPECT_EQ(loaded.stack().Count(), 0) << "loading is not an edit";
    const auto& shapes = loaded.freeformEditor->Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Polyline& tube = FreeformFixture::TubeOf(shapes[i]);
        EXPECT_EQ(shapes[i]->name, "Shape " + std::to_string(i));
        EXPECT_EQ(tube.ColorCode(), records[i].colorCode);
        EXPECT_EQ(tube.Shape(), records[i].shape);
        EXPECT_EQ(tube.PolylinePoints(), records[i].polylinePoints);
        // The points already contain the old placement, so keeping it on the object too would
        // shift the tube twice. Identity also lets the next save give back the same values without
        // rounding.
        EXPECT_EQ(shapes[i]->transform().position(), Vector3(0.0f)) << "rebuilt at identity placement";
    }
    EXPECT_EQ(ShapeRecords::FromScene(*loaded.root), records) << "saving again writes the same records";

    // The moved tube's surface is where it was seen before saving.
    for (float x : {-0.05f, 0.1f, 0.25f}) {
        // The rays run along z towards the moved tube, whose axis now lies at z = 0.1 and spans x
        // from -0.1 to 0.5. The three x values fall on both sides of its bend at 0.2.
        const auto before = CastAtTubes(saved.scene, {x, 0.05f, -1.0f}, {x, 0.05f, 0.1f});
        const auto after = CastAtTubes(loaded.scene, {x, 0.05f, -1.0f}, {x, 0.05f, 0.1f});
        ASSERT_TRUE(before && after) << x;
        EXPECT_EQ(&before->gameObject(), moved);
        EXPECT_EQ(&after->gameObject(), shapes[0]);
        EXPECT_LT(glm::distance(before->point, after->point), 1e-4f) << x;
    }
}

TEST(ShapeRecordsTest, ARecordWithoutPointsDrawsNothing) {
    FreeformFixture f;
    const std::vector<Database::FreeformShape> records = {
        {ColorCode::ConcreteRed, PolylineShape::Circle, {}},
        {ColorCode::ConcreteRed, PolylineShape::Circle, {{{0, 0, 0}, 0.1f}, {{0.1f, 0, 0}, 0.1f}}}};
    // The result counts the tubes drawn, not the records read. Names are numbered the same way:
    // the second record becomes "Shape 0" because the empty one before it uses up no number.
    EXPECT_EQ(f.freeformEditor->RebuildShapes(records), 1);
    ASSERT_EQ(f.freeformEditor->Shapes().size(), 1u);
    EXPECT_EQ(f.freeformEditor->Shapes()[0]->name, "Shape 0");
}

}  // namespace
