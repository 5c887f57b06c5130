// The editor scene as it opens, before any button is pressed: the tool it starts with behaves as if it
// had been chosen, so the first stroke's working plane snaps to right angles.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/ActivitySurface.h"
#include "editing/ActivitySurfaces.h"
#include "editing/CameraControl.h"
#include "engine/Camera.h"
#include "support/app/InProcessEditor.h"

namespace app::test {
namespace {

using EditorStartTest = InProcessEditor;

bool IsSignedAxis(engine::Vector3 v) {
    int ones = 0, zeros = 0;
    for (int i = 0; i < 3; ++i) {
        ones += std::abs(std::abs(v[i]) - 1.0f) < 1e-5f;
        zeros += std::abs(v[i]) < 1e-5f;
    }
    return ones == 1 && zeros == 2;
}

TEST_F(EditorStartTest, TheFreePlaneOfTheFirstStrokeSnapsToTheAxisNearestTheCamera) {
    ASSERT_EQ(editor->SelectedTool(), Editor::Tool::DrawBlocks);
    ActivitySurface* free = editor->ActivitySurfaces()->FreeSurface();
    EXPECT_TRUE(free->forceRightAngles);
    // Wherever the view is turned, the plane the stroke continues on stands square to the build.
    auto* camera = engine::Camera::main()->GetComponent<CameraControl>();
    for (float turn : {0.0f, 17.0f, 61.0f}) {
        SCOPED_TRACE(turn);
        camera->RotateAboutCenter(turn, -turn / 3.0f);
        Frames(1);
        EXPECT_TRUE(IsSignedAxis(free->Normal()))
            << free->Normal().x << " " << free->Normal().y << " " << free->Normal().z;
    }
}

}  // namespace
}  // namespace app::test
