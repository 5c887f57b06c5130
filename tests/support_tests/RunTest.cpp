// Running programs without a shell: what the program receives, what comes back, and how failures show.
#include "support/Run.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace test_support {
namespace {

TEST(RunProgram, ArgumentsReachTheProgramExactlyAsGiven) {
    // Each of these would be split, expanded or obeyed by a shell.
    const RunResult run = RunProgram({"printf", "[%s]", "two words", "it's", "$HOME", "a;b", "*", "", "`x`"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // printf reuses its format for each remaining argument, so seven arguments give seven
    // bracketed pieces, and the empty one still shows as [].
    EXPECT_EQ(run.out, "[two words][it's][$HOME][a;b][*][][`x`]");
}

TEST(RunProgram, KeepsTheStreamsApartAndReportsTheExitCode) {
    const RunResult run = RunProgram({"sh", "-c", "echo out; echo err >&2; exit 3"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "out\n");
    EXPECT_EQ(run.err, "err\n");
}

TEST(RunProgram, ErrorsJoinTheOutputInTheirOrderWhenAsked) {
    const RunResult run =
        RunProgram({"sh", "-c", "echo one; echo two >&2; echo three"}, RunOptions().ErrorsIntoOutput());
    EXPECT_EQ(run.exitCode, 0);
    // "two" keeps its place only if both streams go to one destination as they are written; gluing
    // two captures together afterwards would give one, three, two.
    EXPECT_EQ(run.out, "one\ntwo\nthree\n");
    EXPECT_EQ(run.err, "");
}

TEST(RunProgram, RunsInTheFolderGiven) {
    TempFolder folder;
    const RunResult run = RunProgram({"pwd", "-P"}, RunOptions().InFolder(folder.Path()));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // pwd -P prints the path with links resolved, so the expected path is made canonical too; a
    // temporary folder reached through a link would differ otherwise.
    EXPECT_EQ(run.out, std::filesystem::canonical(folder.Path()).string() + "\n");
}

TEST(RunProgram, LeavesOutTheVariablesNamed) {
    ASSERT_EQ(::setenv("CUBEHARBOR_RUN_PROBE", "seen", 1), 0);
    // The form ${NAME-unset} yields "unset" only for an absent variable, not for an empty one, so
    // removal is told apart from blanking.
    const std::string printProbe = "printf %s \"${CUBEHARBOR_RUN_PROBE-unset}\"";
    // Shows that the variable is inherited by default; without this the next check could pass for
    // the wrong reason.
    EXPECT_EQ(RunProgram({"sh", "-c", printProbe}).out, "seen");
    EXPECT_EQ(RunProgram({"sh", "-c", printProbe}, RunOptions().WithoutVariable("CUBEHARBOR_RUN_PROBE")).out,
              "unset");
    ::unsetenv("CUBEHARBOR_RUN_PROBE");
}

TEST(RunProgram, GivesTheProgramAnEmptyInput) {
    // cat copies its input until the end, so with an inherited terminal it would wait here instead
    // of returning.
    const RunResult run = RunProgram({"cat"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
}

TEST(RunProgram, AProgramThatCannotStartGives127AndSaysWhy) {
    const RunResult run = RunProgram({"cubeharbor-no-such-program", "x"});
    EXPECT_EQ(run.exitCode, 127);
    EXPECT_NE(run.err.find("cubeharbor-no-such-program"), std::string::npos) << run.err;
}

TEST(RunProgram, AProgramEndedByASignalGivesMinusOne) {
    // $$ is the shell's own process id: it ends itself by SIGTERM and so has no exit code to
    // report.
    EXPECT_EQ(RunProgram({"sh", "-c", "kill -TERM $$"}).exitCode, -1);
}

}  // namespace
}  // namespace test_support
