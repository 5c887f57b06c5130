/*
 * Models a furnished room as one list of coloured, axis-aligned boxes. The constructor fills
 * pieces_, and both the ray lookup in Look and the meshes made by Build read that same list, so
 * what a ray meets matches what is drawn. Some boxes carry a surface tag, which Look reports when
 * the ray lands on their top. PlaneOf works from the room and table constants instead of the list,
 * so a change to the floor or table boxes must keep to those constants.
 */
#include "platform/ar/SimulatedRoom.h"

#include <cmath>
#include <limits>

#include "engine/Light.h"
#include "engine/MeshBuilder.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"

namespace platform::ar {
namespace {

using engine::Color;
using engine::Vector3;

// Room bounds.
constexpr float kLeft = -2.6f, kRight = 2.6f, kBack = -2.0f, kFront = 4.2f, kCeiling = 2.6f;
// Wall and ceiling thickness is added outside the room bounds, so the inner faces lie exactly on
// kLeft, kRight, kBack, kFront and kCeiling.
constexpr float kWall = 0.1f;
// The table top.
constexpr float kTableX0 = 0.8f, kTableX1 = 2.0f, kTableZ0 = 1.7f, kTableZ1 = 2.5f, kTableTop = 0.04f;

// Scales red, green and blue and leaves alpha alone. Factors may exceed 1 to lighten: oak's red of
// 0.66 at 1.08 becomes about 0.71.
Color Shade(const Color& c, float f) {
    return Color(Vector3(c) * f, c.w);
}

// A fixed shade per index: plank and book colours vary the same way in every run.
float Variation(int i) {
    // The unsigned product wraps, which is well defined, and bits 16 to 23 of it give a value from
    // 0 to 1. For i = 1 those bits are 55, so the result is about 0.216; i = 0 gives 0.
    const unsigned h = static_cast<unsigned>(i) * 2654435761u;
    return static_cast<float>((h >> 16) & 0xFF) / 255.0f;
}

}  // namespace

SimulatedRoom::SimulatedRoom() {
    AddFloor();
    AddRug();
    AddTable();
    AddWalls();
    AddShelf();
}

void SimulatedRoom::Add(const Vector3& lo, const Vector3& hi, const Color& colour, Surface surface) {
    engine::Bounds box;
    box.Encapsulate(lo);
    box.Encapsulate(hi);
    pieces_.push_back({box, colour, surface});
}

// Marks everything up to the end of the list, so a caller must note pieces_.size() before its
// first Add and call this before anything else is added.
void SimulatedRoom::CastShadowsFrom(size_t first) {
    for (size_t i = first; i < pieces_.size(); ++i) pieces_[i].castsShadow = true;
}

void SimulatedRoom::AddFloor() {
    // Oak planks along z, each a little lighter or darker than the next.
    const Color oak(0.66f, 0.49f, 0.33f, 1.0f);
    constexpr float kPlank = 0.2f;
    int i = 0;
    // The width of 5.2 m takes 26 planks. The small tolerance stops rounding in the repeated
    // addition from starting a sliver of a 27th plank at the right wall.
    for (float x = kLeft; x < kRight - 1e-4f; x += kPlank, ++i) {
        // Planks end at staggered joints, so the floor reads as boards, not stripes.
        const float joint = kBack + 0.5f + 1.7f * Variation(i + 31);
        // The offsets 31 and 97 are larger than the number of planks, so joint, near half and far
        // half draw on separate index ranges. Both factors lie between 0.86 and 1.08. For plank 0
        // the joint falls at about z = -0.28.
        const float f0 = 0.86f + 0.22f * Variation(i), f1 = 0.86f + 0.22f * Variation(i + 97);
        const float x1 = std::min(x + kPlank - 0.006f, kRight);
        // Planks stop 6 mm short of the next plank and 4 mm short of the joint. Through those
        // slits shows the dark box added last, whose top is 3 mm lower and has no surface tag, so
        // a ray that ends in a slit reports Surface::None.
        Add({x, -0.05f, kBack}, {x1, 0.0f, joint - 0.004f}, Shade(oak, f0), Surface::Floor);
        Add({x, -0.05f, joint}, {x1, 0.0f, kFront}, Shade(oak, f1), Surface::Floor);
    }
    // The gaps between planks.
    Add({kLeft, -0.06f, kBack}, {kRight, -0.003f, kFront}, Shade(oak, 0.45f));
}

void SimulatedRoom::AddRug() {
    // A woven rug: a dark red border, a cream field and blue bands; a few millimetres thick.
    const float x0 = -0.9f, x1 = 0.9f, z0 = 0.45f, z1 = 1.75f;
    // The rug's layers are tagged as Floor, so looking at the rug counts towards finding the
    // floor. Each layer starts at the height where the one below ends, which keeps their tops from
    // sharing a plane.
    Add({x0, 0.0f, z0}, {x1, 0.004f, z1}, Color(0.55f, 0.13f, 0.12f, 1.0f), Surface::Floor);
    Add({x0 + 0.1f, 0.004f, z0 + 0.1f}, {x1 - 0.1f, 0.005f, z1 - 0.1f}, Color(0.86f, 0.80f, 0.66f, 1.0f),
        Surface::Floor);
    // The bands start at z = 0.70, 0.97, 1.24 and 1.51; the last ends at 1.58, inside the cream
    // field, which ends at 1.65.
    for (int band = 0; band < 4; ++band) {
        const float z = z0 + 0.25f + band * 0.27f;
        Add({x0 + 0.18f, 0.005f, z}, {x1 - 0.18f, 0.006f, z + 0.07f}, Color(0.22f, 0.33f, 0.55f, 1.0f),
            Surface::Floor);
    }
}

void SimulatedRoom::AddTable() {
    const size_t first = pieces_.size();
    const Color wood(0.45f, 0.30f, 0.19f, 1.0f);
    const float top = kTableHeight;
    // The slab hangs down from kTableHeight, the height PlaneOf reports, so its top and the
    // reported plane agree.
    Add({kTableX0, top - kTableTop, kTableZ0}, {kTableX1, top, kTableZ1}, wood, Surface::TableTop);
    constexpr float kLeg = 0.06f, kInset = 0.05f;
    // The far legs subtract their own width as well as the inset, so all four stand 5 cm in from
    // the edges: in x they start at 0.85 and 1.89, and the second ends at 1.95.
    for (float x : {kTableX0 + kInset, kTableX1 - kInset - kLeg})
        for (float z : {kTableZ0 + kInset, kTableZ1 - kInset - kLeg})
            Add({x, 0.0f, z}, {x + kLeg, top - kTableTop, z + kLeg}, Shade(wood, 0.8f));
    // A mug on the table (it hides a bit of the top, as things on tables do).
    Add({kTableX1 - 0.35f, top, kTableZ0 + 0.2f}, {kTableX1 - 0.26f, top + 0.1f, kTableZ0 + 0.29f},
        Color(0.93f, 0.93f, 0.90f, 1.0f));
    CastShadowsFrom(first);
}

void SimulatedRoom::AddWalls() {
    const Color plaster(0.88f, 0.86f, 0.80f, 1.0f), side(0.80f, 0.84f, 0.82f, 1.0f),
        white(0.96f, 0.96f, 0.94f, 1.0f);
    // None of the boxes in this method gets a surface tag or the shadow mark, so Look reports
    // Surface::None for them and Build puts them in the mesh that casts no shadow.
    Add({kLeft, 0.0f, kFront}, {kRight, kCeiling, kFront + kWall}, plaster);
    Add({kLeft - kWall, 0.0f, kBack}, {kLeft, kCeiling, kFront}, side);
    Add({kRight, 0.0f, kBack}, {kRight + kWall, kCeiling, kFront}, side);
    Add({kLeft, 0.0f, kBack - kWall}, {kRight, kCeiling, kBack}, plaster);
    Add({kLeft, kCeiling, kBack}, {kRight, kCeiling + kWall, kFront}, white);
    // Skirting boards.
    constexpr float kSkirt = 0.08f, kDepth = 0.015f;
    Add({kLeft, 0.0f, kFront - kDepth}, {kRight, kSkirt, kFront}, white);
    Add({kLeft, 0.0f, kBack}, {kLeft + kDepth, kSkirt, kFront}, white);
    Add({kRight - kDepth, 0.0f, kBack}, {kRight, kSkirt, kFront}, white);
    // A window in the front wall: the bright sky in a white frame.
    const float wx0 = -1.6f, wx1 = -0.2f, wy0 = 0.95f, wy1 = 2.1f, wz = kFront - 0.01f;
    // The wall has no opening: the pane is a thin box standing 1 cm into the room in front of the
    // plaster. The frame stands out 3 cm and the middle bar 2.5 cm, so both show in front of the
    // pane.
    Add({wx0, wy0, wz}, {wx1, wy1, kFront}, Color(0.78f, 0.88f, 0.98f, 1.0f));
    constexpr float kFrame = 0.06f;
    // The lower and upper bars include the corners and the side bars fit between them, so the
    // frame's boxes meet without overlapping.
    Add({wx0 - kFrame, wy0 - kFrame, wz - 0.02f}, {wx1 + kFrame, wy0, kFront}, white);
    Add({wx0 - kFrame, wy1, wz - 0.02f}, {wx1 + kFrame, wy1 + kFrame, kFront}, white);
    Add({wx0 - kFrame, wy0, wz - 0.02f}, {wx0, wy1, kFront}, white);
    Add({wx1, wy0, wz - 0.02f}, {wx1 + kFrame, wy1, kFront}, white);
    Add({(wx0 + wx1) * 0.5f - 0.02f, wy0, wz - 0.015f}, {(wx0 + wx1) * 0.5f + 0.02f, wy1, kFront}, white);
    // A picture on the left wall.
    Add({kLeft, 1.2f, 1.2f}, {kLeft + 0.03f, 1.75f, 2.0f}, Color(0.20f, 0.18f, 0.16f, 1.0f));
    Add({kLeft + 0.03f, 1.25f, 1.25f}, {kLeft + 0.035f, 1.7f, 1.95f}, Color(0.36f, 0.58f, 0.47f, 1.0f));
}

void SimulatedRoom::AddShelf() {
    // A low bookshelf against the right wall, with books of many colours.
    const size_t first = pieces_.size();
    const Color wood(0.93f, 0.92f, 0.88f, 1.0f);
    const float x0 = kRight - 0.32f, x1 = kRight, z0 = 3.0f, z1 = 4.0f;
    for (float y : {0.0f, 0.42f, 0.84f}) Add({x0, y, z0}, {x1, y + 0.03f, z1}, wood);
    Add({x0, 0.0f, z0}, {x1, 0.87f, z0 + 0.03f}, wood);
    Add({x0, 0.0f, z1 - 0.03f}, {x1, 0.87f, z1}, wood);
    const Color books[] = {{0.70f, 0.20f, 0.18f, 1.0f},
                           {0.20f, 0.40f, 0.65f, 1.0f},
                           {0.85f, 0.65f, 0.20f, 1.0f},
                           {0.25f, 0.52f, 0.30f, 1.0f},
                           {0.45f, 0.30f, 0.55f, 1.0f}};
    int i = 0;
    // The rows start at the tops of the two lower boards. The tallest book is 0.36 m, so the upper
    // row reaches at most 0.81, below the board at 0.84. Each row holds 15 books, the last ending
    // at z = 3.94, and i runs on into the second row so that its heights differ.
    for (float y : {0.03f, 0.45f})
        for (float z = z0 + 0.05f; z < z1 - 0.1f; z += 0.06f, ++i) {
            const float height = 0.26f + 0.1f * Variation(i + 7);
            Add({x0 + 0.04f, y, z}, {x1 - 0.02f, y + height, z + 0.05f}, books[i % 5]);
        }
    CastShadowsFrom(first);
}

std::optional<SimulatedRoom::Sight> SimulatedRoom::Look(const engine::Ray& ray) const {
    constexpr float kReach = 50.0f;
    const Piece* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const Piece& piece : pieces_) {
        const float d = piece.box.IntersectRay(ray, kReach);
        // A negative distance counts as a miss. On equal distances the piece added first wins,
        // because the comparison is strict.
        if (d >= 0.0f && d < nearestDistance) {
            nearest = &piece;
            nearestDistance = d;
        }
    }
    if (!nearest) return std::nullopt;
    const Vector3 point = ray.GetPoint(nearestDistance);
    // The nearest box decides, even an untagged one, so the mug hides the table top behind it. A
    // tagged box counts only when the hit is within 1 mm of its top; the table's edge at y = 0.72
    // gives Surface::None.
    const bool onTop = std::abs(point.y - nearest->box.max.y) < 1e-3f;
    return Sight{onTop ? nearest->surface : Surface::None, point};
}

Plane SimulatedRoom::PlaneOf(Surface surface) const {
    // Any value other than TableTop gets the floor's plane, None included, so pass a real surface.
    // The last pair is half the size: the table gives centre (1.4, 0.74, 2.1) with 0.6 by 0.4, the
    // floor centre (0, 0, 1.1) with 2.6 by 3.1.
    if (surface == Surface::TableTop)
        return Plane{static_cast<int>(surface),
                     {(kTableX0 + kTableX1) * 0.5f, kTableHeight, (kTableZ0 + kTableZ1) * 0.5f},
                     engine::kIdentityRotation,
                     {(kTableX1 - kTableX0) * 0.5f, (kTableZ1 - kTableZ0) * 0.5f}};
    return Plane{static_cast<int>(surface),
                 {(kLeft + kRight) * 0.5f, 0.0f, (kBack + kFront) * 0.5f},
                 engine::kIdentityRotation,
                 {(kRight - kLeft) * 0.5f, (kFront - kBack) * 0.5f}};
}

void SimulatedRoom::Build(engine::Scene& scene) const {
    auto material = std::make_shared<engine::Material>();
    material->name = "Room";
    // Shadow casting is set per renderer, so the pieces are split into two meshes by their mark.
    // The colour goes into the mesh with each box, which lets both objects share one material.
    for (bool casting : {false, true}) {
        engine::MeshBuilder builder;
        for (const Piece& piece : pieces_)
            if (piece.castsShadow == casting) builder.Box(piece.box.min, piece.box.max, piece.colour);
        const char* name = casting ? "Furniture" : "Room";
        engine::GameObject& object = scene.CreateGameObject(name);
        object.AddComponent<engine::MeshFilter>().mesh = builder.Finish(name);
        engine::MeshRenderer& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.materials = {material};
        renderer.castShadows = casting;
    }
    // Daylight from the window, soft: faint shadows, much light from all around.
    engine::GameObject& sun = scene.CreateGameObject("Window Light");
    sun.transform().SetRotation(engine::Euler(55.0f, 150.0f, 0.0f));
    engine::Light& light = sun.AddComponent<engine::Light>();
    light.intensity = 0.75f;
    light.shadowStrength = 0.35f;
}

}  // namespace platform::ar
