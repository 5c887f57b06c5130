#pragma once
// The room that the simulated AR service films: a wooden floor with a rug, a table, walls with a window,
// a shelf and a picture, lit softly from the window. Metres, y up; the camera stands near the back wall
// at z < 0 and looks along +z into the room. It is made of boxes, so what the camera looks at is a ray
// cast against them, and its picture is drawn by the engine's renderer.
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "platform/ar/ARSession.h"

namespace engine {
class Scene;
}

namespace platform::ar {

class SimulatedRoom {
  public:
    // The horizontal surfaces a service can find.
    enum class Surface { None, Floor, TableTop };

    struct Piece {
        engine::Bounds box;
        engine::Color colour;
        Surface surface = Surface::None;  // set on pieces whose top is that surface
        bool castsShadow = false;         // furniture; the walls would shut the window's light out
    };

    // What the middle of the view rests on.
    struct Sight {
        Surface surface = Surface::None;
        engine::Vector3 point{0.0f};
    };

    static constexpr float kTableHeight = 0.74f;

    SimulatedRoom();

    const std::vector<Piece>& pieces() const { return pieces_; }
    // The first piece the ray meets, and whether it met it on the top of a surface.
    std::optional<Sight> Look(const engine::Ray& ray) const;
    // The plane a service reports for a surface once it has found it.
    Plane PlaneOf(Surface surface) const;
    // The room's objects (one mesh, its light) as root objects of `scene`.
    void Build(engine::Scene& scene) const;

  private:
    void Add(const engine::Vector3& lo, const engine::Vector3& hi, const engine::Color& colour,
             Surface surface = Surface::None);
    // Marks the pieces from `first` on as furniture.
    void CastShadowsFrom(size_t first);
    void AddFloor();
    void AddRug();
    void AddTable();
    void AddWalls();
    void AddShelf();
    std::vector<Piece> pieces_;
};

}  // namespace platform::ar
