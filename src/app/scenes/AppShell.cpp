#include "app/scenes/AppShell.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/localisation/Language.h"
#include "app/menu/Menu.h"
#include "app/scenes/AppScenes.h"
#include "app/shell/AssetTextures.h"
#include "app/shell/Fonts.h"
#include "app/shell/SceneChange.h"
#include "app/shell/SceneServices.h"
#include "editing/Editor.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/VisibleTexts.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "storage/Database.h"

namespace app {
namespace {

// A failed operation of a control (a save that could not be written) is told to the user.
void ReportFailedOperation(const std::string& operation, const std::exception& error) {
    engine::Log::Error(operation + " failed: " + error.what());
    const bool saving = operation.find("Save") != std::string::npos;
    ::Language* language = Utilities::Language();
    auto text = [&](const char* key) { return language ? language->GetString(key) : std::string(key); };
    // A folder the app may not write into is no matter of free space; a full disk is said as such.
    const formats::IOProblem problem = formats::IOProblemOf(error);
    const char* body = saving ? (problem == formats::IOProblem::NotAllowed ? "save_failed_not_allowed_text"
                                                                           : "save_failed_text")
                       : problem == formats::IOProblem::NoSpace    ? "export_failed_no_space_text"
                       : problem == formats::IOProblem::NotAllowed ? "export_failed_not_allowed_text"
                                                                   : "export_failed_text";
    Utilities::Alert(text(saving ? "save_failed_title" : "export_failed_title"), text(body));
}

void WriteVisibleTexts(const std::string& path) {
    std::string lines;
    if (const engine::Scene* scene = engine::SceneManager::GetActiveScene())
        for (const engine::ui::VisibleText& label : engine::ui::VisibleTexts(*scene))
            lines += nlohmann::json{{"object", label.object}, {"text", label.text}}.dump(
                         -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                     "\n";
    formats::WriteFileAtomically(path, lines);
}

std::optional<engine::Vector2> FindControl(const std::string& name) {
    if (const engine::Scene* scene = engine::SceneManager::GetActiveScene())
        if (auto centre = engine::ui::FindTappableControlCenter(*scene, name)) return centre;
    return engine::ui::FindTappableControlCenter(engine::SceneManager::persistentScene(), name);
}

}  // namespace

int RunApp(const engine::AppOptions& options) {
    engine::Paths::SetPersistentDataPath(options.dataFolder);
    engine::Paths::SetTemporaryCachePath(options.cacheFolder);
    engine::Assets::SetRoot(options.assetsFolder);
    engine::Settings::Open();
    // What killed runs left (a save's staging folder, an import's, a half-written export) goes first.
    Database::SweepStaleScratch();
    if (!options.inboxFile.empty())
        Menu::desktopInboxFile() = std::filesystem::absolute(options.inboxFile).string();
    // Once per start, before the first scene loads.
    engine::Settings::Increment(Menu::kAppLaunchCountKey);

    std::unique_ptr<engine::Application> application;
    try {
        application = std::make_unique<engine::Application>(options);
    } catch (const std::exception& e) {
        std::cerr << "cubeharbor: cannot start the app: " << e.what() << "\n";
        return 1;
    }
    application->renderer().SetTextureResolver(LoadAssetTexture);
    EnsureDefaultFont();
    engine::SceneFile::SetOperationErrorHandler(ReportFailedOperation);

    engine::SceneManager::SetBuildScenes(AppBuildScenes());
    int status = 0;
    try {
        engine::SceneManager::LoadScene(0);
        if (!options.openInAR.empty()) {
            // As the menu's AR button does: the creation goes over through the menu's hand-over.
            Menu::activeItem() = Item{std::nullopt, nullptr, options.openInAR, false};
            engine::SceneManager::LoadSceneAsync(Utilities::SceneName(Utilities::SceneID::ARViewer));
        }
        // Owned by the hook, not this stack: in a page the frame loop goes on after this function's
        // stack is gone.
        auto drawList = std::make_shared<engine::ui::DrawList>();
        application->onFrame = [](float deltaTime) { engine::SceneManager::Frame(deltaTime); };
        application->uiDrawList = [drawList]() -> const engine::ui::DrawList* {
            drawList->Clear();
            if (const engine::Scene* scene = engine::SceneManager::GetActiveScene())
                engine::ui::BuildDrawList(*scene, *drawList);
            return drawList.get();
        };
        application->findControl = FindControl;
        application->writeTexts = WriteVisibleTexts;
        status = application->Run();
    } catch (const std::exception& e) {
        std::cerr << "cubeharbor: cannot start the app: " << e.what() << "\n";
        status = 1;
    }
    // The scenes' meshes and textures go while the GL context is still there.
    engine::SceneManager::Reset();
    engine::SceneFile::SetOperationErrorHandler({});
    return status;
}

}  // namespace app
