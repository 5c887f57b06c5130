/*
 * Swaps a label's authored text for the current Language's string under its key, and leaves the
 * label alone when the key, the label, the table or the string is missing.
 */
#include "app/localisation/LocalizationUIText.h"

#include "app/localisation/Language.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

void LocalizationUIText::UpdateString() {
    if (key.empty()) return;  // a label whose text code sets
    engine::ui::Text* label = GetComponent<engine::ui::Text>();
    if (!label) {
        engine::Log::Warning("LocalizationUIText \"" + key + "\" on " + gameObject().name +
                             " has no text label");
        return;
    }
    const Language* language = Language::Current();
    // No table is no error here.
    if (!language) return;
    if (std::string text = language->GetString(key); !text.empty()) label->text = std::move(text);
}
