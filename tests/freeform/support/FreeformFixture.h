#pragma once
// The editing tests' creation scene with the real freeform editor on "Freeform", the camera straight in
// front of the creation (so the free plane, which faces the camera, contains the x axis), and helpers to
// draw tubes and to find where they are on screen.
#include <gtest/gtest.h>

#include <vector>

#include "editing/support/EditingFixture.h"
#include "freeform/FreeformEditor.h"
#include "freeform/Polyline.h"

struct FreeformFixture : EditingFixture {
    FreeformEditor* freeformEditor = nullptr;

    FreeformFixture() {
        freeformEditor = &freeform->AddComponent<FreeformEditor>();
        editor->freeformEditor = freeformEditor;
        LookFrom({0.0f, 1.6f, -4.0f});
        Frame();
    }

    void Select(Editor::Tool tool) {
        editor->SetSelectedTool(tool);
        Frame();
    }

    // A tube through world points, drawn with the freeform editor's own operations; its mesh is built by
    // the frame that follows.
    engine::GameObject* Draw(const std::vector<engine::Vector3>& points,
                             ColorCode code = ColorCode::ConcreteRed,
                             PolylineShape shape = PolylineShape::Hexagon, float radius = 0.1f) {
        freeformEditor->BeginNewShape(points.front(), radius, code, shape);
        for (size_t i = 1; i < points.size(); ++i)
            freeformEditor->ContinueNewShape(points[i - 1], points[i], radius);
        engine::GameObject* object = freeformEditor->CurrentShape();
        stack().PushAction(freeformEditor->FinishNewShape());
        Frame();
        return object;
    }
    // A straight tube along x through `centre`, 0.6 long.
    engine::GameObject* DrawBar(const engine::Vector3& centre = engine::Vector3(0.0f),
                                ColorCode code = ColorCode::ConcreteRed) {
        return Draw({centre - engine::Vector3(0.3f, 0, 0), centre, centre + engine::Vector3(0.3f, 0, 0)},
                    code);
    }
    static Polyline& TubeOf(engine::GameObject* object) { return *object->GetComponent<Polyline>(); }

    // Where the pointer's ray meets the free plane.
    engine::Vector3 PlanePoint(const engine::Vector2& screen) const {
        const auto p = Free().Raycast(screen, false);
        EXPECT_TRUE(p.has_value());
        return p.value_or(engine::Vector3(0.0f));
    }
    // The sky above the creation: no block, tube or base under it.
    static engine::Vector2 OnSky() { return {5.0f, kScreenHeight - 5.0f}; }
};
