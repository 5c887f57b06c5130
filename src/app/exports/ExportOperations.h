#pragma once
// The export operations of a screen (an ExportScreen) as its scene file binds them:
// "shouldExportSTL", ..., "TestExportAndToggleMinecraftMenu".
#include <functional>

#include "app/exports/ExportActions.h"
#include "engine/scenefile/ComponentRegistry.h"

namespace app {

template <class T>
void RegisterExportOperations(engine::ComponentRegistry::TypeBuilder<T>& type) {
    const std::pair<const char*, void (ExportScreen::*)()> operations[] = {
        {"shouldExportFarrowby", &ExportScreen::shouldExportFarrowby},
        {"shouldExportSTL", &ExportScreen::shouldExportSTL},
        {"shouldExportOBJ", &ExportScreen::shouldExportOBJ},
        {"shouldExportPLY", &ExportScreen::shouldExportPLY},
        {"shouldExportMCBXM", &ExportScreen::shouldExportMCBXM},
        {"shouldExportNBT", &ExportScreen::shouldExportNBT},
        {"shouldExportMCPE", &ExportScreen::shouldExportMCPE},
        {"shouldExportSchem", &ExportScreen::shouldExportSchem},
        {"shouldExportLitematic", &ExportScreen::shouldExportLitematic},
        {"shouldExportMcstructure", &ExportScreen::shouldExportMcstructure},
        {"shouldExportVox", &ExportScreen::shouldExportVox},
        {"TestExportAndToggleMinecraftMenu", &ExportScreen::TestExportAndToggleMinecraftMenu},
    };
    for (const auto& entry : operations) {
        const auto operation = entry.second;  // a plain variable: clang cannot capture a structured binding
        type.Operation(entry.first, std::function<void(T&)>([operation](T& screen) {
                           (static_cast<ExportScreen&>(screen).*operation)();
                       }));
    }
}

}  // namespace app
