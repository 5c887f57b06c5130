#pragma once
// The object tree a creation has in a scene, built in code: a root with "Blocks" (the main matrix) and
// "Showcase" with its base, glass box and "Ground".
#include "engine/Collider.h"
#include "engine/Scene.h"
#include "model/BlockMatrix.h"
#include "model/Showcase.h"

struct CreationFixture {
    engine::Scene scene{"Test"};
    engine::GameObject* root = nullptr;
    BlockMatrix* matrix = nullptr;
    BlockMatrix* ground = nullptr;
    Showcase* showcase = nullptr;

    explicit CreationFixture(int size = 16) {
        root = &scene.CreateGameObject("Creation");
        engine::GameObject& blocks = scene.CreateGameObject("Blocks", &root->transform());
        matrix = &blocks.AddComponent<BlockMatrix>();
        matrix->SetSize(size);
        engine::GameObject& stand = scene.CreateGameObject("Showcase", &root->transform());
        scene.CreateGameObject(Showcase::kGlassBoxName, &stand.transform());
        engine::GameObject& base = scene.CreateGameObject(Showcase::kBaseName, &stand.transform());
        base.transform().localPosition = {0.0f, -1.5f, 0.0f};
        base.AddComponent<engine::BoxCollider>().size = {2.4f, 1.0f, 2.4f};
        engine::GameObject& groundObject = scene.CreateGameObject(Showcase::kGroundName, &stand.transform());
        ground = &groundObject.AddComponent<BlockMatrix>();
        showcase = &stand.AddComponent<Showcase>();
        Frame();
    }
    void Frame() { scene.RunFrame(1.0f / 60.0f); }
    // Clears every chunk's modified flag by rebuilding now.
    void Settle() {
        matrix->ForceInstantRefreshMeshes();
        ground->ForceInstantRefreshMeshes();
    }
};
