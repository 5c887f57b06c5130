#pragma once
// The object tree a creation has in a scene, built in code: a root with "Blocks" (the main matrix, layer
// "Blocks") and "Showcase" with its base, glass box and "Ground". Scenes with more in them (the editor's)
// build on it, putting their own objects between the steps so that objects and components come in the
// order the scene data has them.
#include <string>
#include <utility>

#include "engine/Collider.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "model/BlockMatrix.h"
#include "model/Showcase.h"

struct CreationFixture {
    engine::Scene scene;
    engine::GameObject* root = nullptr;
    BlockMatrix* matrix = nullptr;
    BlockMatrix* ground = nullptr;
    Showcase* showcase = nullptr;

    explicit CreationFixture(int size = 16) : CreationFixture("Test") {
        AddRoot();
        AddMainMatrix();
        matrix->SetSize(size);
        AddShowcase();
        Frame();
    }
    void Frame() { scene.RunFrame(1.0f / 60.0f); }
    // Clears every chunk's modified flag by rebuilding now.
    void Settle() {
        matrix->ForceInstantRefreshMeshes();
        ground->ForceInstantRefreshMeshes();
    }

  protected:
    // An empty scene; the steps below build the tree in it.
    explicit CreationFixture(std::string sceneName) : scene{std::move(sceneName)} {}

    void AddRoot() { root = &scene.CreateGameObject("Creation"); }
    // Returns the matrix's object, for the components that live beside it.
    engine::GameObject& AddMainMatrix() {
        engine::GameObject& blocks = scene.CreateGameObject(Showcase::kMainMatrixName, &root->transform());
        // Before the matrix wakes, as its chunks take the layer they are made in.
        blocks.layer = engine::Layers::Blocks;
        matrix = &blocks.AddComponent<BlockMatrix>();
        return blocks;
    }
    void AddShowcase() {
        engine::GameObject& stand = scene.CreateGameObject("Showcase", &root->transform());
        scene.CreateGameObject(Showcase::kGlassBoxName, &stand.transform());
        engine::GameObject& base = scene.CreateGameObject(Showcase::kBaseName, &stand.transform());
        base.transform().localPosition = {0.0f, -1.5f, 0.0f};
        base.AddComponent<engine::BoxCollider>().size = {2.4f, 1.0f, 2.4f};
        engine::GameObject& groundObject = scene.CreateGameObject(Showcase::kGroundName, &stand.transform());
        ground = &groundObject.AddComponent<BlockMatrix>();
        showcase = &stand.AddComponent<Showcase>();
    }
};
