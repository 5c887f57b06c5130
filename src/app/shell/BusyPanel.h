#pragma once
// The busy box of a screen: a veil over the whole screen, so that nothing behind it can be tapped while
// work runs, and at its centre a box that says what is being done ("Saving..." and what), with its cog
// turning. Work that has run for more than a second also shows how far it has come and a Cancel button;
// a tap on Cancel asks every work under way to stop (ProgressWatch.h passes that on). Work that has been
// announced but not begun (an export's 0.05 s before it starts) shows the box without blocking: a second
// export button can still be pressed then.
//
// Scene contract (the template "BusyPanel" of Templates/Controls.xml): the object "ExportBusyIndicator",
// parked off screen and moved to the centre while work runs, with "BusyBox", the labels "BusyText" and
// "BusyDetail", the bar "BusyProgress" with its fill "BusyProgressFill", and "BusyCancelButton" (bound
// to BusyPanel.CancelClicked()).
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Scene;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class BusyPanel : public engine::Component {
  public:
    static constexpr float kDetailsAfterSeconds = 1.0f;
    static constexpr float kCompactHeight = 150.0f, kTallHeight = 272.0f;

    engine::ui::Text* Title = nullptr;
    engine::ui::Text* Detail = nullptr;
    engine::ui::RectTransform* Box = nullptr;
    engine::GameObject* ProgressBar = nullptr;
    engine::ui::RectTransform* ProgressFill = nullptr;
    engine::GameObject* CancelButton = nullptr;

    // The busy box of the scene, or nullptr.
    static BusyPanel* Of(const engine::Scene& scene);

    void Awake() override;

    // A piece of work begins (`blocking`) or is announced: the box shows (at once) what it does. Returns
    // its number for Progress and End.
    int Begin(const std::string& title, const std::string& detail, bool blocking = true);
    // Each frame while it runs: how far it has come (0 to 1) and for how many seconds it has run.
    void Progress(int work, float done, float seconds);
    // The box goes once the last work has ended.
    void End(int work);
    bool IsShowing() const { return !works_.empty(); }
    // Whether the veil takes the taps: some work has begun (not only been announced).
    bool IsBlocking() const;
    bool CancelShown() const;

    // The Cancel button: every work under way is asked to stop.
    void CancelClicked();
    // Counts the taps on Cancel; a work asks to stop when the count moved since it began.
    int cancelCount() const { return cancels_; }

  private:
    struct Work {
        float done = 0.0f;
        float seconds = 0.0f;
        bool blocking = true;
    };
    void Refresh();

    std::map<int, Work> works_;
    int next_ = 0;
    int cancels_ = 0;
    engine::Vector3 rest_{0.0f};
};
