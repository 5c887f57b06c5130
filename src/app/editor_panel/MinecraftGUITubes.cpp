// Tubes mode of the editor panel: the tube panel takes the place of the block tools (the tool bar, the
// brush and block picker buttons go while it shows), the banner names the mode, and blocks and tubes keep
// a kind each, so leaving the tubes brings back the block that was chosen.
#include "app/editor_panel/MinecraftGUI.h"
#include "app/shell/SoundEffects.h"
#include "editing/ActivitySurfaces.h"
#include "editing/Editor.h"
#include "engine/GameObject.h"

namespace {
constexpr int kDraw = 0, kRaise = 5;
}  // namespace

bool MinecraftGUI::InTubes() const {
    return freeformPanel_ && freeformPanel_->activeSelf();
}

void MinecraftGUI::ShowBlockTools(bool shown) {
    SetActive(toolPanelContainer_, shown);
    SetActive(toolOptions_, shown);
}

void MinecraftGUI::ToggleFreeformPanel() {
    if (!freeformPanel_) return;
    PlaySound(AudioEnum::Up);
    if (InTubes()) {
        // Back to the block tool that was chosen before the tubes.
        const int last = LastSelected;
        LastSelected = -1;
        HandleToolSelection(last >= 0 && last < kToolCount && last != kRaise ? last : kDraw);
        return;
    }
    ::Editor* editor = Editor();
    if (editor) {
        blockKindBeforeTubes_ = editor->SelectedColorCode;
        // The tube panel picks its first colour when it first starts; later visits get theirs back.
        if (tubeKind_) editor->SelectedColorCode = *tubeKind_;
    }
    freeformPanel_->SetActive(true);
    ShowBlockTools(false);
    ShowToolFaces();
    if (editor) {
        if (editor->ActivitySurfaces()) editor->ActivitySurfaces()->HideSurfaces();
        editor->SetSelectedTool(Editor::Tool::PolylineBrush);
    }
    HideSequence();
    SetInfoText(Text("freeform_title"));
}

void MinecraftGUI::LeaveTubes() {
    freeformPanel_->SetActive(false);
    ShowBlockTools(true);
    if (::Editor* editor = Editor()) {
        tubeKind_ = editor->SelectedColorCode;
        editor->SelectedColorCode = blockKindBeforeTubes_;
    }
}
