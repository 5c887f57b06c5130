// Shared helpers of the renderer tests (RenderTest.h); the tests themselves are in Render*Test.cpp.
#include "RenderTestSupport.h"

namespace engine::rendertest {

std::shared_ptr<Mesh> FaceMesh(float half, const Color& colour) {
    // Facing -z (towards a camera on the -z side looking along +z), clockwise as that camera sees it.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-half, half, 0}, {half, half, 0}, {half, -half, 0}, {-half, -half, 0}});
    mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
    // The corners run top left, top right, bottom right, bottom left, so the first two get v = 1.
    mesh->SetUVs({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    mesh->SetColors(std::vector<Color>(4, colour));
    mesh->SetSubMeshCount(1);
    mesh->SetTriangles({0, 1, 2, 2, 3, 0}, 0);
    return mesh;
}

std::shared_ptr<Mesh> CubeMesh() {
    std::vector<Vector3> vertices, normals;
    std::vector<uint32_t> indices;
    const Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Each face gets its own four vertices, 24 in all, because a corner shared between faces could
    // hold only one normal.
    for (const Vector3& n : axes) {
        // Up must not be parallel to the normal, or the cross product below would be zero; the top
        // and bottom faces therefore use z.
        const Vector3 up = std::abs(n.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        // A viewer outside looking along -n has this right-hand direction in the left-handed world.
        const Vector3 right = glm::cross(n, up);
        // For n = (0, 0, -1) and up = (0, 1, 0), right is (1, 0, 0), the same layout as FaceMesh.
        // The corners below follow its order too, so the same six indices give the same winding.
        const Vector3 c = n * 0.5f;
        // Read before this face's corners are added: 0 for the first face, 20 for the last.
        const auto base = static_cast<uint32_t>(vertices.size());
        for (const Vector3& corner : {c - right * 0.5f + up * 0.5f, c + right * 0.5f + up * 0.5f,
                                      c + right * 0.5f - up * 0.5f, c - right * 0.5f - up * 0.5f}) {
            vertices.push_back(corner);
            normals.push_back(n);
        }
        for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetSubMeshCount(1);
    mesh->SetTriangles(indices, 0);
    return mesh;
}

std::shared_ptr<Material> MakeMaterial(const std::string& shader, const Color& colour, bool transparent,
                                       const std::string& texture) {
    auto material = std::make_shared<Material>();
    material->shader = shader;
    material->color = colour;
    material->transparent = transparent;
    material->renderQueue = transparent ? 3000 : 2000;
    material->texture = texture;
    return material;
}

void RenderTest::SetUpTestSuite() {
    // Made once per suite and shared by its tests, so it exists before SetUp creates the first
    // renderer.
    context = new backend::HeadlessContext();
}

void RenderTest::TearDownTestSuite() {
    delete context;
    context = nullptr;
}

void RenderTest::SetUp() {
    renderer = std::make_unique<Renderer>();
    scene = std::make_unique<Scene>("Render test");
    // The screen size is global state, so every test starts from the same one.
    Screen::SetSize(64, 64);
}

void RenderTest::TearDown() {
    // The scene goes first, so its objects are destroyed while the renderer still exists.
    scene.reset();
    renderer.reset();
}

Camera& RenderTest::MakeCamera(const Vector3& position, const Vector3& target, int size) {
    GameObject& object = scene->CreateGameObject("Camera");
    object.transform().localPosition = position;
    // Needs the position set above, since the direction to the target is measured from it.
    object.transform().LookAt(target);
    Camera& camera = object.AddComponent<Camera>();
    camera.targetTexture = std::make_shared<RenderTexture>(size, size);
    // Opaque black, so a pixel that nothing covers has a Brightness of 0.
    camera.backgroundColor = Color(0, 0, 0, 1);
    return camera;
}

GameObject& RenderTest::MakeObject(const std::string& name, std::shared_ptr<Mesh> mesh,
                                   std::vector<std::shared_ptr<Material>> materials,
                                   const Vector3& position) {
    GameObject& object = scene->CreateGameObject(name);
    object.transform().localPosition = position;
    object.AddComponent<MeshFilter>().mesh = std::move(mesh);
    object.AddComponent<MeshRenderer>().materials = std::move(materials);
    return object;
}

Light& RenderTest::MakeLight(const Vector3& direction) {
    GameObject& object = scene->CreateGameObject("Light");
    // A light has no direction argument of its own here; turning its object aims it.
    object.transform().SetRotation(LookRotation(direction));
    return object.AddComponent<Light>();
}

Image RenderTest::RenderAndRead(Camera& camera, const std::string& pictureName) {
    camera.Render();
    Image image = camera.targetTexture->ReadPixels();
    // Saving needs both the variable and a picture name; the returned image is the same either
    // way.
    if (const char* folder = std::getenv("CUBEHARBOR_RENDER_OUT"); folder && !pictureName.empty())
        ImageCodec::SavePng(std::string(folder) + "/" + pictureName + ".png", image);
    return image;
}

}  // namespace engine::rendertest
