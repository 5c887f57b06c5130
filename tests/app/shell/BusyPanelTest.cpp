// The busy box of the menu scene, run in process: what it shows at once and after a second, that its veil
// takes the taps only once work has begun, and the way a tap on Cancel reaches work on another thread.
#include <gtest/gtest.h>

#include <thread>

#include "app/shell/BusyPanel.h"
#include "app/shell/ProgressWatch.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/app/InProcessMenu.h"

namespace app::test {
namespace {

class BusyPanelTest : public InProcessMenu {
  protected:
    BusyPanel& Busy() { return *BusyPanel::Of(Scene()); }
    // The veil is the Image on the panel's own object, and its raycastTarget flag decides whether
    // it catches taps or lets them through to the buttons beneath.
    bool VeilTakesTaps() { return Busy().gameObject().GetComponent<engine::ui::Image>()->raycastTarget; }
};

TEST_F(BusyPanelTest, QuickWorkShowsWhatItDoesLongerWorkItsProgressAndCancel) {
    ASSERT_FALSE(Centred("ExportBusyIndicator"));
    // Begin returns the number that End, and Progress below, take to say which work is meant. With
    // false as third argument the box is shown but the veil stays open to taps.
    const int announced = Busy().Begin("Saving...", "STL", false);
    EXPECT_TRUE(Centred("ExportBusyIndicator"));
    EXPECT_FALSE(VeilTakesTaps()) << "an announced export lets a second button be pressed";
    Busy().End(announced);
    EXPECT_FALSE(Centred("ExportBusyIndicator"));

    const int work = Busy().Begin("Saving...", "OBJ");
    EXPECT_TRUE(VeilTakesTaps()) << "the veil covers what the work blocks";
    EXPECT_EQ(Label("BusyText"), "Saving...");
    EXPECT_EQ(Label("BusyDetail"), "OBJ");
    struct Case {
        float done, seconds;
        bool details;
    };
    // The rows run in order on the same work. At 0.5 seconds the box stays compact, at 1.5 and 3
    // seconds it is tall with bar and Cancel button. The fill is checked in every row, so it must
    // follow the fraction even while the bar is hidden.
    for (const Case& c : std::vector<Case>{{0.1f, 0.5f, false}, {0.4f, 1.5f, true}, {0.9f, 3.0f, true}}) {
        Busy().Progress(work, c.done, c.seconds);
        EXPECT_EQ(Find("BusyProgress").activeSelf(), c.details) << c.seconds;
        EXPECT_EQ(Find("BusyCancelButton").activeSelf(), c.details) << c.seconds;
        EXPECT_FLOAT_EQ(Find("BusyBox").GetComponent<engine::ui::RectTransform>()->sizeDelta().y,
                        c.details ? BusyPanel::kTallHeight : BusyPanel::kCompactHeight);
        EXPECT_FLOAT_EQ(Find("BusyProgressFill").GetComponent<engine::ui::RectTransform>()->anchorMax().x,
                        c.done);
    }
    Busy().End(work);
    EXPECT_FALSE(Centred("ExportBusyIndicator"));
}

TEST_F(BusyPanelTest, ATapOnCancelStopsWorkOnAnotherThreadAtItsNextReport) {
    auto state = std::make_shared<formats::ProgressState>();
    bool stopped = false;
    // The state is captured by copy, so the shared pointer keeps it alive for both threads. The
    // flag is captured by reference and must outlive the thread, which the join below ensures.
    std::thread work([state, &stopped] {
        const formats::ProgressScope scope(*state);
        try {
            // 100000 steps of at least 100 microseconds last ten seconds or more, leaving ample
            // time for the tap, yet the loop still ends by itself if no cancel arrives, so the
            // join can't hang.
            for (int step = 0; step < 100000; ++step) {
                formats::ReportProgress(step % 100, 100);
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        } catch (const formats::Cancelled&) {
            stopped = true;
        }
    });
    {
        ProgressWatch watch(&Busy(), state, "Saving...", "OBJ", [] { return false; });
        watch.Tick();
        EXPECT_FALSE(watch.StopAsked());
        Tap("BusyCancelButton", 0);
        watch.Tick();
        EXPECT_TRUE(watch.StopAsked());
    }
    // Joining first makes the plain bool fit to read here, as the other thread has finished
    // writing it.
    work.join();
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(Centred("ExportBusyIndicator")) << "the box goes with the watch";
}

}  // namespace
}  // namespace app::test
