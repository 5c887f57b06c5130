// The windowed app: `cubeharbor` with no arguments or with app options only.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/scenes/AppShell.h"
#include "app/shell/PackagedAssets.h"
#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/backend/ExecutablePath.h"

namespace {

// The running executable: the packaged assets lie beside it, wherever it was started from.
std::string ExecutablePath(const char* argv0) {
    const std::filesystem::path self = engine::backend::ExecutablePath();
    return self.empty() ? std::string(argv0 ? argv0 : "") : self.string();
}

}  // namespace

int RunApp(int argc, char** argv) {
    engine::AppOptions options;
    try {
        options = engine::ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc),
                                          ExecutablePath(argc > 0 ? argv[0] : nullptr));
    } catch (const engine::UsageError& e) {
        std::cerr << "cubeharbor: " << e.what() << "\nApp options:\n" << engine::AppOptionsHelp();
        return 2;
    }
    try {
        app::CheckPackagedAssets(options.assetsFolder);
    } catch (const engine::AssetError& e) {
        std::cerr << "cubeharbor: " << e.what() << "\n";
        return 1;
    }
    return app::RunApp(options);
}
