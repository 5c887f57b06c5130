/*
 * When the scene wakes, the component turns the rows of one panel into scene text, loads that text
 * into the running scene and adopts the new objects as its children. The rows picked and the
 * objects loaded are matched by position, so both lists have to keep the table's order.
 */
#include "app/exports/ExportButtons.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/exports/ExportFormats.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "formats/XmlText.h"

namespace {

// An unknown name throws before any button is made.
app::ExportPanel PanelNamed(const std::string& name) {
    if (name == "ThreeDFiles") return app::ExportPanel::ThreeDFiles;
    if (name == "Minecraft") return app::ExportPanel::Minecraft;
    throw std::invalid_argument("no export panel \"" + name + "\"");
}

// The operation a format's button calls: the screen's own where one is given, else its request.
std::string OperationOf(const app::ExportFormat& format, const std::string& ownOperations) {
    // The "=" belongs to the prefix, so a request name matches only as a whole. With
    // "MCBXM=ShareCreationClicked" the row of kind MCBXM gets "ShareCreationClicked", and STL
    // falls through to "shouldExportSTL".
    const std::string prefix = std::string(app::KindName(format.kind)) + "=";
    size_t start = 0;
    while (start < ownOperations.size()) {
        // The last entry has no comma: find gives npos and min cuts it down to the string's
        // length. Spaces are not trimmed, so one after a comma keeps that entry from matching.
        const size_t end = std::min(ownOperations.find(',', start), ownOperations.size());
        const std::string own = ownOperations.substr(start, end - start);
        if (own.rfind(prefix, 0) == 0) return own.substr(prefix.size());
        start = end + 1;
    }
    return format.Operation();
}

// The scene text of one button; every value comes from the table and the scene file.
std::string ButtonObject(const app::ExportFormat& format, const std::string& onClick, int fontSize) {
    using formats::EscapeXmlText;
    // The leading space separates these attributes from the closing quote of fontSize.
    const char* face = format.mainAction ? R"( face="#5d9b3a" light="#86c25a" shade="#3b6a24")" : "";
    return "<object name=\"" + EscapeXmlText(format.button) + "\" template=\"BlockButton\" key=\"" +
           EscapeXmlText(format.labelKey) + "\" label=\"" + EscapeXmlText(format.label) + "\" text=\"" +
           EscapeXmlText(format.LabelObject()) + "\" fontSize=\"" + std::to_string(fontSize) + "\"" + face +
           "><component type=\"Button\" onClick=\"" + EscapeXmlText(onClick) + "\"/></object>";
}

}  // namespace

void ExportButtons::Awake() {
    const app::ExportPanel shown = PanelNamed(panel);
    std::string objects;
    std::vector<const app::ExportFormat*> formats;
    for (const app::ExportFormat& format : app::ExportFormats())
        if (format.panel == shown) {
            objects +=
                ButtonObject(format, controller + "." + OperationOf(format, ownOperations) + "()", fontSize);
            formats.push_back(&format);
        }
    engine::Scene& scene = gameObject().scene();
    // New root objects are appended after this index, which tells them from those the scene
    // already had.
    const size_t before = scene.rootObjects().size();
    engine::SceneFile::LoadMore(scene,
                                "<scene name=\"" + scene.name() +
                                    "\"><use templates=\"Templates/Controls.xml\"/>" + objects + "</scene>",
                                "Scenes/" + scene.name() + ".xml");
    // Collected before the first SetParent, so that the root list isn't walked while objects move
    // out of it.
    std::vector<engine::GameObject*> made;
    for (size_t i = before; i < scene.rootObjects().size(); ++i) made.push_back(scene.rootObjects()[i].get());
    for (size_t i = 0; i < made.size(); ++i) {
        engine::GameObject& button = *made[i];
        button.transform().SetParent(&transform(), false);
        if (engine::GameObject* label = scene.Find(formats[i]->LabelObject()))
            if (auto* text = label->GetComponent<engine::ui::Text>()) {
                text->resizeTextForBestFit = true;
                text->resizeTextMinSize = 14;
                text->resizeTextMaxSize = fontSize;
            }
        // The Bedrock world is unusable until the test export has worked on this app version.
        if (formats[i]->sharesWorld)
            if (auto* control = button.GetComponent<engine::ui::Button>()) control->SetInteractable(false);
    }
}
