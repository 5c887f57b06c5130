#pragma once
// The export operations of a screen (an ExportScreen) as its scene file binds them: one request per
// row of the table of formats ("shouldExportSTL", ...), and "TestExportAndToggleMinecraftMenu".
#include <functional>

#include "app/exports/ExportActions.h"
#include "app/exports/ExportFormats.h"
#include "engine/scenefile/ComponentRegistry.h"

namespace app {

template <class T>
void RegisterExportOperations(engine::ComponentRegistry::TypeBuilder<T>& type) {
    for (const ExportFormat& format : ExportFormats()) {
        if (format.kind == ExportKind::None) continue;
        const ExportKind kind = format.kind;
        type.Operation(format.Operation(), std::function<void(T&)>([kind](T& screen) {
                           static_cast<ExportScreen&>(screen).exports.Request(kind);
                       }));
    }
    type.Operation("TestExportAndToggleMinecraftMenu", std::function<void(T&)>([](T& screen) {
                       static_cast<ExportScreen&>(screen).TestExportAndToggleMinecraftMenu();
                   }));
}

}  // namespace app
