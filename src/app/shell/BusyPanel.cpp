/*
 * Keeps the works under way in a map and draws the box from it: Begin, Progress and End each
 * change the map and then call Refresh, which sets the panel's position, the veil, the bar and the
 * Cancel button to match. Awake has to run before the first Begin, because it takes the position
 * it finds as the parked one. Cancel only raises a counter, which callers compare with the count
 * they read at their start.
 */
#include "app/shell/BusyPanel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

BusyPanel* BusyPanel::Of(const engine::Scene& scene) {
    return scene.FindObjectOfType<BusyPanel>();
}

void BusyPanel::Awake() {
    rest_ = transform().localPosition;
    Refresh();
}

int BusyPanel::Begin(const std::string& title, const std::string& detail, bool blocking) {
    if (Title) Title->text = title;
    if (Detail) Detail->text = detail;
    // Numbers start at 1 and are not handed out again by this panel, so a late Progress or End
    // cannot touch a newer work.
    works_[++next_] = Work{0.0f, 0.0f, blocking};
    Refresh();
    return next_;
}

void BusyPanel::Progress(int work, float done, float seconds) {
    const auto it = works_.find(work);
    if (it == works_.end()) return;
    it->second.done = std::clamp(done, 0.0f, 1.0f);
    it->second.seconds = seconds;
    Refresh();
}

void BusyPanel::End(int work) {
    works_.erase(work);
    Refresh();
}

bool BusyPanel::IsBlocking() const {
    return std::any_of(works_.begin(), works_.end(), [](const auto& entry) { return entry.second.blocking; });
}

bool BusyPanel::CancelShown() const {
    return std::any_of(works_.begin(), works_.end(),
                       [](const auto& entry) { return entry.second.seconds > kDetailsAfterSeconds; });
}

void BusyPanel::CancelClicked() {
    ++cancels_;
}

void BusyPanel::Refresh() {
    transform().localPosition = works_.empty() ? rest_ : engine::Vector3(0.0f);
    if (auto* veil = gameObject().GetComponent<engine::ui::Image>())
        veil->raycastTarget =
            std::any_of(works_.begin(), works_.end(), [](const auto& w) { return w.second.blocking; });
    // Quick work shows only what it does; longer work its bar and the way out too.
    const bool details = CancelShown();
    if (ProgressBar) ProgressBar->SetActive(details);
    if (CancelButton) CancelButton->SetActive(details);
    // Only the height changes; the width stays as the scene laid it out.
    if (Box) Box->SetSizeDelta(engine::Vector2(Box->sizeDelta().x, details ? kTallHeight : kCompactHeight));
    if (ProgressFill && !works_.empty()) {
        // Several works at once (two exports pressed together) fill the bar by their average.
        float sum = 0.0f;
        // Works at 0.2 and 0.6 put the anchor at 0.4; the check for an empty map keeps the
        // division away from zero.
        for (const auto& [id, work] : works_) sum += work.done;
        ProgressFill->SetAnchorMax(engine::Vector2(sum / static_cast<float>(works_.size()), 1.0f));
    }
}
