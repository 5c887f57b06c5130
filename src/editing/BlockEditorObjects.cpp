// Object stamping: a model (or a freshly grown tree) floats in the preview matrix at the finger, turned to
// face the camera, and is written into the creation on release.
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "editing/BlockEditor.h"
#include "editing/trees/TreeGenerators.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "formats/Errors.h"
#include "model/BlockMatrix.h"
#include "model/Geometry.h"
#include "model/Palette.h"
#include "storage/CreationFile.h"
#include "storage/Database.h"
#include "storage/StreamingAssets.h"

namespace {

Vector3i RoundToCell(const engine::Vector3& v) {
    return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
            static_cast<int>(std::lround(v.z))};
}

// The quarter turn about the vertical axis that makes a model's front face the main camera.
float FacingYaw() {
    const engine::Camera* camera = engine::Camera::main();
    engine::Vector3 eye = camera ? camera->transform().position() : engine::Vector3(0.0f);
    eye.y = 0.0f;
    const float length = glm::length(eye);
    const engine::Vector3 direction = length > 0.0f ? eye / length : engine::Vector3(0.0f);
    return BlockEditor::closestAxisToRotationVector(Utilities::GetClosestSignedAxisVector(direction));
}

// The body colour of the vehicles, which gets a random concrete kind at every touch.
std::optional<::ColorCode> VehicleBodyColor(ChestObject obj) {
    switch (obj) {
        case ChestObject::BasicPackTruck:
            return ::ColorCode::ConcreteWhite;
        case ChestObject::BasicPackStationWagon:
            return ::ColorCode::ConcreteOrange;
        case ChestObject::BasicPackCar:
            return ::ColorCode::ConcreteYellow;
        default:
            return std::nullopt;
    }
}

// Keeps the first entry of each cell. A model that names a cell twice would otherwise record the cell
// twice when stamped, and undo would restore the stamped kind instead of the one that was there.
void KeepFirstOfEachCell(std::vector<PositionBlock>& blocks) {
    std::set<std::tuple<int, int, int>> seen;
    std::erase_if(blocks, [&](const PositionBlock& b) {
        const Vector3i& p = b.Position();
        return !seen.emplace(p.x, p.y, p.z).second;
    });
}

}  // namespace

void BlockEditor::BeginDrawObject(const engine::Vector3& position, ChestObject obj,
                                  std::string_view filepath) {
    if (!blockMatrix || !temporaryBlockMatrix) return;
    const Vector3i a = blockMatrix->WorldToLocalPosition(position);
    temporaryBlockMatrix->ResetPositionAndRotation();
    // The finger's cell sits in the middle of the preview matrix.
    const int half = Size() / 2;
    temporaryBlockMatrix->SetOrigin(a - Vector3i(half, 0, half));
    drawObjectStartDeltaPosition = temporaryBlockMatrix->Origin() - a;
    drawObjectSelection.emplace();

    if (ChestObjects::IsGeneratedTree(obj)) {
        *drawObjectSelection = Trees::TreeObjectSelection(obj, a);
    } else {
        if (static_cast<int>(obj) != activeObject_) LoadObjectFromFile(filepath, obj);
        LoadObjectSelection(position);
    }
    if (const auto body = VehicleBodyColor(obj))
        ReplaceBlocks(*body, Palette::GetRandomConcreteColorCode(), *drawObjectSelection);

    const Vector3i origin = temporaryBlockMatrix->Origin();
    for (PositionBlock& block : *drawObjectSelection) {
        block.SetPosition(block.Position() - origin);
        temporaryBlockMatrix->SetColorCode(block.Position(), block.ColorCode());
    }
}

void BlockEditor::ContinueDrawObject(const engine::Vector3& position) {
    if (!drawObjectSelection || !temporaryBlockMatrix) return;
    temporaryBlockMatrix->SetOrigin(blockMatrix->WorldToLocalPosition(position) +
                                    drawObjectStartDeltaPosition);
}

ActionStack::ActionPtr BlockEditor::FinishDrawObject() {
    if (!drawObjectSelection) return nullptr;
    modifiedBlocks_ = PutDown(*drawObjectSelection, temporaryBlockMatrix->Origin());
    temporaryBlockMatrix->Clear();
    drawObjectSelection.reset();
    return TakeRecord();
}

void BlockEditor::CancelDrawObject() {
    if (!drawObjectSelection) return;
    temporaryBlockMatrix->Clear();
    drawObjectSelection.reset();
}

bool BlockEditor::LoadObjectFromFile(std::string_view filePath, ChestObject obj) {
    // The model is read straight from the packaged assets; the asset reader refuses paths that leave
    // the asset folder.
    const std::string file = std::string(filePath) + "/" + Database::kBrixmoldFileName;
    try {
        Database::CreationContent content = storage::DecodeCreationFile(storage::ReadAsset(file));
        objectBlocks = std::move(content.activeBlocks);
        objectSize_ = content.size;
        activeObject_ = static_cast<int>(obj);
        return true;
    } catch (const formats::IOError& error) {
        engine::Log::Warning("Object model not loaded: " + std::string(error.what()));
    } catch (const formats::FormatError& error) {
        engine::Log::Warning("Object model not loaded: " + std::string(error.what()));
    }
    return false;
}

void BlockEditor::LoadObjectSelection(const engine::Vector3& position) {
    if (!objectBlocks || !blockMatrix) return;
    if (!drawObjectSelection) drawObjectSelection.emplace();
    const Vector3i a = blockMatrix->WorldToLocalPosition(position);
    const engine::Quaternion turn = engine::AngleAxis(FacingYaw(), engine::Vector3(0.0f, 1.0f, 0.0f));
    const Vector3i h = RoundToCell(turn * engine::Vector3(objectSize_ / 2));
    BlockList selection;
    for (const PositionBlock& block : *objectBlocks) {
        if (block.ColorCode() == ::ColorCode::Clear) continue;
        const Vector3i r = RoundToCell(turn * engine::Vector3(block.Position()));
        selection.emplace_back(block.ColorCode(), Vector3i(r.x + a.x - h.x, r.y + a.y, r.z + a.z - h.z));
    }
    KeepFirstOfEachCell(selection);
    drawObjectSelection->insert(drawObjectSelection->end(), selection.begin(), selection.end());
}

float BlockEditor::closestAxisToRotationVector(const engine::Vector3& vector) {
    if (vector == engine::Vector3(0, 0, 1)) return 0.0f;
    if (vector == engine::Vector3(0, 0, -1)) return 180.0f;
    if (vector == engine::Vector3(1, 0, 0)) return 90.0f;
    if (vector == engine::Vector3(-1, 0, 0)) return -90.0f;
    return 0.0f;
}

void BlockEditor::ReplaceBlocks(::ColorCode oldColor, ::ColorCode newColor, BlockList& blocks) {
    for (PositionBlock& block : blocks)
        if (block.ColorCode() == oldColor) block.SetColorCode(newColor);
}
