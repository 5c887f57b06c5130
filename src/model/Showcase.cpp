/*
 * Sets up the stand under a build and keeps its ground layer matched to the main matrix. Awake
 * finds the children, Start links the two matrices as siblings, and ResetBlockMatrix lays the
 * grass, again from Update when the sizes differ. Start needs the ground that Awake stored. A
 * missing child leaves a null pointer, which the later methods check.
 */
#include "model/Showcase.h"

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "model/BlockMatrix.h"

void Showcase::Awake() {
    engine::Transform& t = transform();
    if (auto* g = t.Find(kGlassBoxName)) glassBox = &g->gameObject();
    if (auto* b = t.Find(kBaseName)) baseBox = &b->gameObject();
    if (auto* g = t.Find(kGroundName)) ground = g->gameObject().GetComponent<BlockMatrix>();
    groundColor_ = ::ColorCode::GrassBlock;
    // The base stays as an invisible collider.
    if (baseBox)
        if (auto* r = baseBox->GetComponent<engine::MeshRenderer>()) r->enabled = false;
}

void Showcase::Start() {
    if (!mainMatrix)
        if (engine::Transform* parent = transform().parent())
            if (engine::Transform* blocks = parent->Find(kMainMatrixName))
                mainMatrix = blocks->gameObject().GetComponent<BlockMatrix>();
    if (!ground || !mainMatrix) return;
    ground->SiblingBlockMatrix = mainMatrix;
    mainMatrix->SiblingBlockMatrix = ground;
    ground->IsGround = true;
    // Whatever size the ground was authored with, it starts as the grass layer under the build size.
    ResetBlockMatrix();
}

void Showcase::Update() {
    if (ground && mainMatrix && ground->Size() != mainMatrix->Size()) ResetBlockMatrix();
}

void Showcase::ResetBlockMatrix() {
    if (!ground || !mainMatrix) return;
    const int n = mainMatrix->Size();
    // The size is set before the cells are written: for n = 16 the loops then fill the 256 cells
    // at y = 15, the top layer.
    ground->SetSize(n);
    for (int x = 0; x < n; ++x)
        for (int z = 0; z < n; ++z) ground->SetColorCode(x, n - 1, z, ::ColorCode::GrassBlock);
    ground->transform().localPosition = engine::Vector3(-1.0f, -3.0f, -1.0f);
}

std::optional<engine::RaycastHit> Showcase::Raycast(const engine::Ray& ray) const {
    if (!baseBox) return std::nullopt;
    // The collider is looked up on each call, so disabling it stops hits at once; the renderer
    // switched off in Awake plays no part.
    auto* box = baseBox->GetComponent<engine::BoxCollider>();
    if (!box || !box->isActiveAndEnabled()) return std::nullopt;
    return box->Raycast(ray, engine::Physics::kInfinity);
}
