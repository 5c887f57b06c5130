/*
 * Lookups by name give null when the object or its component is absent, so callers test the result
 * before use. Text helpers always hand back a string, falling back to the key or to an empty one.
 * The name constants are matched against scene objects at run time, so a changed spelling here
 * compiles but finds nothing.
 */
#pragma once
// Names and small helpers the files of the main menu share: its popups and fields by object name.
#include <string>

#include "app/localisation/Language.h"
#include "app/shell/SceneServices.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/InputField.h"

namespace app::menu_names {
inline constexpr const char* kAlertPanel = "AlertPanel";
inline constexpr const char* kLoadingPanel = "LoadingPanel";
inline constexpr const char* kDismissButton = "DismissButton";
inline constexpr const char* kMorePanel = "MorePanel";
inline constexpr const char* kLoadInboxPanel = "LoadInboxPanel";
inline constexpr const char* kDeletePanel = "DeletePanel";
inline constexpr const char* kSavePanel = "SavePanel";
inline constexpr const char* kRatePanel = "RatePanel";
inline constexpr const char* kDuplicatePanel = "DuplicatePanel";
inline constexpr const char* kPrintPanel = "PrintPanel";
inline constexpr const char* kMinecraftPanel = "MinecraftPanel";
inline constexpr const char* kLoadingCogsPanel = "LoadingCogsPanel";
inline constexpr const char* kOrderPrintPanel = "OrderPrintPanel";
inline constexpr const char* kDeleteAllPanel = "DeleteAllPanel";
inline constexpr const char* kImportPanel = "ImportPanel";
// Loops that close or test popups walk this table, so a new popup has to be listed here to be
// noticed by them. The dismiss button and both loading panels are in it too, and each loop filters
// out the ones it must not touch.
inline constexpr const char* kPopups[] = {
    kMorePanel,      kAlertPanel,       kLoadInboxPanel,  kDeletePanel,    kSavePanel,
    kRatePanel,      kDuplicatePanel,   kPrintPanel,      kDismissButton,  kLoadingPanel,
    kMinecraftPanel, kLoadingCogsPanel, kOrderPrintPanel, kDeleteAllPanel, kImportPanel};

inline constexpr const char* kSaveNameInputField = "SaveNameInputField";
inline constexpr const char* kImportPathInputField = "ImportPathInputField";
inline constexpr const char* kImportConfirmButton = "ImportConfirmButton";
inline constexpr const char* kSaveNameInputField2 = "SaveNameInputField2";
inline constexpr const char* kRenameConfirmButton = "RenameConfirmButton";
inline constexpr const char* kDuplicateConfirmButton = "DuplicateConfirmButton";
inline constexpr float kFadedTab = 0.4f;

inline std::string Localized(const std::string& key) {
    // With no language table the key itself is returned, so a label still shows something.
    const ::Language* language = Utilities::Language();
    return language ? language->GetString(key) : key;
}

inline engine::ui::InputField* FieldNamed(engine::Scene& scene, const char* name) {
    engine::GameObject* object = scene.Find(name);
    return object ? object->GetComponent<engine::ui::InputField>() : nullptr;
}

template <class T>
T* ComponentOn(engine::Scene& scene, const char* name) {
    engine::GameObject* object = scene.Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}

// Only the space character is cut, and only at the ends; tabs and inner spaces stay. "  my house "
// has its first other character at 2 and its last at 9, so substr(2, 8) gives "my house".
inline std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    // Empty or all-space text has no such character; without this return, substr would throw for a
    // start of npos.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace app::menu_names
