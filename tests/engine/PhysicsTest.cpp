/*
 * Casts rays at small scenes of mesh and box colliders and checks hits, misses, layers, distance
 * limits and hits on shared edges. CubeMesh and MeshObject build the usual target, a unit cube
 * whose position is its minimum corner, so expected distances can be read off the coordinates.
 * Scenes are local to each test and are changed between casts to show that a later cast sees the
 * new state. The last test checks the index rules of Mesh by itself.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/Physics.h"
#include "engine/Scene.h"

namespace {

using engine::Ray;
using engine::Scene;
using engine::Vector3;

// A unit cube mesh (0..1) with outward, counter-clockwise faces.
std::shared_ptr<engine::Mesh> CubeMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<Vector3> v;
    std::vector<uint32_t> idx;
    auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        // Faces share no vertices, so each quad's indices start at the current count. The second
        // quad has base 4 and adds 4, 5, 6 and 6, 7, 4.
        const uint32_t base = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {a, b, c, d});
        idx.insert(idx.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    };
    quad({1, 1, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0});
    quad({0, 1, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1});
    quad({1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {1, 1, 1});
    quad({1, 0, 1}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0});
    quad({1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1});
    quad({0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0});
    // Vertices and submesh count go in before the triangles, because SetTriangles throws for an
    // index or a submesh out of range.
    mesh->SetVertices(std::move(v));
    mesh->SetSubMeshCount(1);
    mesh->SetTriangles(std::move(idx), 0);
    return mesh;
}

// Each call makes a mesh of its own, so editing one object's mesh leaves the others alone.
engine::GameObject& MeshObject(Scene& scene, const std::string& name, Vector3 position, int layer = 0) {
    engine::GameObject& o = scene.CreateGameObject(name);
    o.transform().localPosition = position;
    o.layer = layer;
    o.AddComponent<engine::MeshCollider>().SetSharedMesh(CubeMesh());
    return o;
}

TEST(PhysicsTest, NearestHitWithPointNormalAndObject) {
    Scene scene;
    // The farther cube is created first, so returning the first collider found would fail the
    // test.
    MeshObject(scene, "Far", {0, 0, 5});
    engine::GameObject& near = MeshObject(scene, "Near", {0, 0, 2});
    const auto hit = engine::Physics::Raycast(scene, Ray({0.5f, 0.5f, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->gameObject(), &near);
    EXPECT_NEAR(hit->distance, 2.0f, 1e-5f);
    EXPECT_NEAR(hit->point.z, 2.0f, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);
    // One hit per collider, although this ray runs through the diagonal shared by both triangles
    // of a face and also leaves through the back.
    EXPECT_EQ(engine::Physics::RaycastAll(scene, Ray({0.5f, 0.5f, 0}, {0, 0, 1})).size(), 2u);
}

TEST(PhysicsTest, LayerMaskDistanceAndBackFaces) {
    Scene scene;
    MeshObject(scene, "Layer3", {0, 0, 2}, 3);
    const Ray ray({0.5f, 0.5f, 0}, {0, 0, 1});
    // Bit n of the mask selects layer n: 1 << 0 leaves out layer 3, and 1 << 3 lets it in.
    EXPECT_FALSE(engine::Physics::Raycast(scene, ray, engine::Physics::kInfinity, 1 << 0));
    EXPECT_TRUE(engine::Physics::Raycast(scene, ray, engine::Physics::kInfinity, 1 << 3));
    // The front face is 2 units away, beyond the limit of 1.5.
    EXPECT_FALSE(engine::Physics::Raycast(scene, ray, 1.5f));
    // From inside the cube only back faces are ahead: no hit.
    EXPECT_FALSE(engine::Physics::Raycast(scene, Ray({0.5f, 0.5f, 2.5f}, {0, 0, 1})));
}

TEST(PhysicsTest, TransformedMeshAndMeshChangesAreSeen) {
    Scene scene;
    engine::GameObject& o = MeshObject(scene, "Cube", {0, 0, 0});
    o.transform().localScale = Vector3(4.0f);
    o.transform().localRotation = engine::Euler(0, 90, 0);  // cube now spans x 0..4, z -4..0
    const auto hit = engine::Physics::Raycast(scene, Ray({2, 2, 10}, {0, 0, -1}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.z, 0.0f, 1e-4f);
    // The face hit is the mesh's x = 0 side, whose normal (-1, 0, 0) turns to (0, 0, 1). It must
    // have length 1 despite the scale of 4.
    EXPECT_NEAR(hit->normal.z, 1.0f, 1e-4f);

    // A rebuilt mesh is what the next cast sees.
    auto mesh = o.GetComponent<engine::MeshCollider>()->sharedMesh();
    std::vector<Vector3> moved = mesh->vertices();
    // The scale of 4 turns 10 local units into 40, so the cube spans y 40 to 44 and the ray at y =
    // 2 passes below. The collider is not told of the change.
    for (auto& v : moved) v.y += 10.0f;
    mesh->SetVertices(std::move(moved));
    EXPECT_FALSE(engine::Physics::Raycast(scene, Ray({2, 2, 10}, {0, 0, -1})));
}

TEST(PhysicsTest, RaysThroughTheEdgeTwoTrianglesShareStillHit) {
    // Many fans of two triangles a-b-c and a-c-d sharing the edge a-c, each hit exactly on that edge from
    // the front: rounding must not let the ray slip between them.
    std::mt19937 random(5);
    // The fixed seed repeats the same sequence of random numbers on each run.
    std::uniform_real_distribution<float> coordinate(-3.0f, 3.0f);
    auto point = [&] { return Vector3(coordinate(random), coordinate(random), coordinate(random)); };
    int misses = 0, cases = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vector3 a = point(), c = point(), mid = (a + c) * 0.5f;
        // A unit vector at right angles to the edge a-c, so b and d lie one unit to either side of
        // its midpoint.
        const Vector3 side = glm::normalize(glm::cross(c - a, point()));
        const Vector3 b = mid + side, d = mid - side;
        // Both products reduce to side x (c - a), so apart from rounding the two triangles face
        // the same way.
        const Vector3 n1 = glm::cross(b - a, c - a), n2 = glm::cross(c - a, d - a);
        if (glm::dot(n1, n2) <= 0.1f * glm::length(n1) * glm::length(n2))
            continue;  // keep the fan flat enough
        Scene scene;
        engine::GameObject& o = scene.CreateGameObject("Fan");
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices({a, b, c, d});
        mesh->SetSubMeshCount(1);
        mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
        o.AddComponent<engine::MeshCollider>().SetSharedMesh(mesh);
        // Staying within 5 to 95 percent of the edge keeps the target off its end points, where
        // the ray could rightly miss.
        const float t = std::uniform_real_distribution<float>(0.05f, 0.95f)(random);
        const Vector3 target = a + (c - a) * t;
        const Vector3 normal = glm::normalize(n1 + n2);
        // The added vector is 0.3 long, so the ray leans at most about 17 degrees from the normal
        // (sine 0.3).
        const Vector3 tilt = glm::normalize(normal + 0.3f * glm::normalize(point()));
        if (glm::dot(tilt, normal) < 0.2f) continue;
        ++cases;
        // Starts 4 units in front of the surface and aims back at the target on the edge.
        if (!engine::Physics::Raycast(scene, Ray(target + tilt * 4.0f, -tilt))) ++misses;
    }
    // Without this, a run that skipped nearly all its fans would pass with zero misses.
    EXPECT_GT(cases, 1000);
    EXPECT_EQ(misses, 0);
}

TEST(PhysicsTest, BoxColliderHitsItsFacesOnly) {
    Scene scene;
    engine::GameObject& o = scene.CreateGameObject("Box");
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.size = {2, 1, 2};
    // With height 1 and centre -0.5 the top face lies at y = 0. The box spans x -1 to 1, so the
    // later ray at x = 3 passes it.
    box.center = {0, -0.5f, 0};
    const auto hit = engine::Physics::Raycast(scene, Ray({0.3f, 5, 0.3f}, {0, -1, 0}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-5f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
    // A box has no mesh triangles, so its hits carry -1.
    EXPECT_EQ(hit->triangleIndex, -1);
    EXPECT_FALSE(engine::Physics::Raycast(scene, Ray({3, 5, 0}, {0, -1, 0})));
    o.SetActive(false);
    EXPECT_FALSE(engine::Physics::Raycast(scene, Ray({0.3f, 5, 0.3f}, {0, -1, 0})));
}

TEST(PhysicsTest, DestroyedCollidersStopAnswering) {
    Scene scene;
    engine::GameObject& o = MeshObject(scene, "Cube", {0, 0, 2});
    scene.Destroy(o);
    // The checks follow a completed frame; this test makes no promise about the time between
    // Destroy and that frame.
    scene.RunFrame(0.0f);
    EXPECT_TRUE(scene.colliders().empty());
    EXPECT_FALSE(engine::Physics::Raycast(scene, Ray({0.5f, 0.5f, 0}, {0, 0, 1})));
}

TEST(MeshTest, ManyVerticesAndIndexChecks) {
    engine::Mesh mesh;
    // More vertices than 16 bits can number: index 70000 would come back as 4464 if it were cut to
    // 16 bits.
    std::vector<Vector3> v(98304, Vector3(0.0f));
    v.back() = Vector3(3, 4, 5);
    mesh.SetVertices(std::move(v));
    mesh.SetSubMeshCount(2);
    EXPECT_NO_THROW(mesh.SetTriangles({0, 70000, 98303}, 1));
    EXPECT_EQ(mesh.GetTriangles(1)[1], 70000u);
    // The last valid index is 98303, so this is one too far. The next two calls fail for an
    // incomplete triangle and for submesh 2 of a mesh with submeshes 0 and 1.
    EXPECT_THROW(mesh.SetTriangles({0, 1, 98304}, 0), std::out_of_range);
    EXPECT_THROW(mesh.SetTriangles({0, 1}, 0), std::out_of_range);
    EXPECT_THROW(mesh.SetTriangles({0, 1, 2}, 2), std::out_of_range);
    // The bounds follow from SetVertices alone; the one vertex away from the origin sets the
    // maximum.
    EXPECT_EQ(mesh.bounds().max, Vector3(3, 4, 5));
}

}  // namespace
