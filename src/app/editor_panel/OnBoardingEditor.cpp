/*
 * Start leaves at once if the stored setting is not 0; otherwise it fills an empty creation, fits
 * the panel to the screen and opens page 0. NextInfo then moves the shared index i forward and
 * swaps neighbouring pages. The setting is written as soon as the pages are shown, so leaving
 * halfway still counts as having seen them.
 */
#include "app/editor_panel/OnBoardingEditor.h"

#include "app/localisation/LocalizationUIText.h"
#include "app/shell/SceneServices.h"
#include "app/shell/ScreenArea.h"
#include "editing/BlockEditor.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/ui/RectTransform.h"
#include "storage/Database.h"
#include "storage/StreamingAssets.h"

namespace {

// A page's labels take their strings when it is shown (pages wait switched off until then).
void ShowPage(engine::GameObject* page, bool shown) {
    if (!page) return;
    page->SetActive(shown);
    if (shown)
        for (LocalizationUIText* label : page->GetComponentsInChildren<LocalizationUIText>())
            label->UpdateString();
}

}  // namespace

void OnBoardingEditor::Start() {
    if (engine::Settings::GetInt(kPlayedKey, 0) != 0) return;
    ::Creation* creation = Utilities::Creation();
    if (creation && creation->Editor() && creation->BlockEditor() &&
        creation->BlockEditor()->GetActiveBlocks().empty()) {
        // A failed copy or load is logged and goes no further, so the pages appear even without
        // the featured creation.
        try {
            Utilities::CopyStreamingAssetsFeaturedModels({kFeaturedCreation});
            creation->Editor()->Load(Database::GetAbsolutePathFromFeaturedStorageID(kFeaturedCreation), true);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Cannot show the first-use creation: ") + e.what());
        }
    }
    if (OnBoardingPanel)
        if (auto* rect = OnBoardingPanel->GetComponent<engine::ui::RectTransform>()) {
            // With a differing safe area the panel gets fixed vertical offsets of 34 and -32;
            // otherwise its own vertical offsets stay and the horizontal ones become 0.
            if (ScreenArea::SafeAreaDiffers()) {
                rect->SetOffsetMin({0.0f, 34.0f});
                rect->SetOffsetMax({0.0f, -32.0f});
            } else {
                rect->SetOffsetMin({0.0f, rect->offsetMin().y});
                rect->SetOffsetMax({0.0f, rect->offsetMax().y});
            }
        }
    if (OnBoardingPanel) OnBoardingPanel->SetActive(true);
    for (size_t page = 0; page < Panels.size(); ++page) ShowPage(Panels[page], page == 0);
    engine::Settings::SetInt(kPlayedKey, 1);
}

void OnBoardingEditor::NextInfo() {
    ++i;
    // With three pages the third call makes i equal to 3 and hides the panel, before Panels could
    // be indexed past its end.
    if (i >= static_cast<int>(Panels.size())) {
        if (OnBoardingPanel) OnBoardingPanel->SetActive(false);
        return;
    }
    ShowPage(Panels[static_cast<size_t>(i) - 1], false);
    ShowPage(Panels[static_cast<size_t>(i)], true);
}
