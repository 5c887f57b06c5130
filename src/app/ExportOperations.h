/*
 * Gives the export methods of ExportScreen their scene-file names on behalf of a derived screen.
 * The screen passes in its own type builder while it is being registered, so screens that share
 * these methods also share one table.
 */
#pragma once
// The export operations of a screen (an ExportScreen) as its scene file binds them:
// "shouldExportSTL", ..., "TestExportAndToggleMinecraftMenu".
#include "app/ExportActions.h"
#include "engine/scenefile/ComponentRegistry.h"

namespace app {

// T must derive from ExportScreen, without ambiguity and not virtually, or the cast in the loop
// does not compile.
template <class T>
void RegisterExportOperations(engine::ComponentRegistry::TypeBuilder<T>& type) {
    using Operation = void (T::*)();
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
    // The table holds pointers to the base class's methods; the cast turns each into a method of
    // T, the type this builder is for.
    for (const auto& [name, operation] : operations) type.Operation(name, static_cast<Operation>(operation));
}

}  // namespace app
