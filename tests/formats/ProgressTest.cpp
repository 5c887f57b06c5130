// Reports of long work: into the state of this thread's scope, through nested spans of the bar, and a
// request to stop that the next report answers by throwing; without a scope nothing happens.
#include <gtest/gtest.h>

#include <thread>

#include "formats/Progress.h"

namespace formats {
namespace {

TEST(Progress, ReportsGoToTheScopesStateThroughNestedSpans) {
    ProgressState state;
    const ProgressScope scope(state);
    ReportProgress(1, 4);
    EXPECT_FLOAT_EQ(state.done, 0.25f);
    {
        const ProgressSpan blocks(0.0, 0.8);
        ReportProgress(1, 2);
        EXPECT_FLOAT_EQ(state.done, 0.4f);
        {
            const ProgressSpan half(0.5, 1.0);  // 0.4 to 0.8 of the whole
            ReportProgress(1, 2);
            EXPECT_FLOAT_EQ(state.done, 0.6f);
        }
    }
    {
        const ProgressSpan archive(0.8, 1.0);
        ReportProgress(3, 4);
        EXPECT_FLOAT_EQ(state.done, 0.95f);
        ReportProgress(9, 4);  // past the end: the end
        EXPECT_FLOAT_EQ(state.done, 1.0f);
        ReportProgress(1, 0);  // nothing to count: the start of the span
        EXPECT_FLOAT_EQ(state.done, 0.8f);
    }
}

TEST(Progress, AReportAfterTheRequestToStopThrowsCancelled) {
    ProgressState state;
    const ProgressScope scope(state);
    EXPECT_NO_THROW(ReportProgress(1, 10));
    EXPECT_NO_THROW(ThrowIfCancelled());
    state.cancelRequested = true;
    EXPECT_TRUE(CancelRequested());
    EXPECT_THROW(ReportProgress(2, 10), Cancelled);
    EXPECT_THROW(ThrowIfCancelled(), Cancelled);
}

TEST(Progress, WithoutAScopeOnItsThreadWorkReportsToNobodyAndIsNeverStopped) {
    ProgressState state;
    state.cancelRequested = true;
    const ProgressScope scope(state);
    bool threw = true;
    std::thread other([&] {
        try {
            ReportProgress(1, 2);
            ThrowIfCancelled();
            threw = CancelRequested();
        } catch (const Cancelled&) {
        }
    });
    other.join();
    EXPECT_FALSE(threw);
    EXPECT_FLOAT_EQ(state.done, 0.0f);
}

}  // namespace
}  // namespace formats
