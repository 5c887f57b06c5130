// The stand-in service's command line: every option it takes, fractions of seconds for the delay, and
// refusals that say what an option takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceCommandLine.h"

namespace {

using printservice::Fault;
using printservice::Step;

// Returns the parser's message, or "accepted" when nothing was thrown. No expected message occurs
// in that word, so wrongly accepted arguments fail the comparison too. An exception of another
// type isn't caught here and fails the test.
std::string Refusal(const std::vector<std::string>& arguments) {
    try {
        printservice::ParseCommandLine(arguments, std::nullopt);
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "accepted";
}

TEST(PrintServiceCommandLine, ReadsEveryOptionWithFractionsOfSecondsForTheDelay) {
    // Options may come in one list, and --fault may be repeated: each use adds an entry for its
    // step. Port 0 is the lowest value allowed and must not be taken for a missing one.
    const printservice::CommandLine line = printservice::ParseCommandLine(
        {"--port", "0", "--key", "k1", "--processing", "2", "--never-finish", "--delay", "0.5", "--fault",
         "upload=empty", "--fault", "status=empty", "--fault", "price=empty"},
        std::nullopt);
    EXPECT_EQ(line.port, 0);
    EXPECT_EQ(line.options.key, "k1");
    EXPECT_EQ(line.options.processingAnswers, 2);
    EXPECT_TRUE(line.options.neverFinish);
    EXPECT_DOUBLE_EQ(line.options.delaySeconds, 0.5);
    EXPECT_EQ(line.options.faults,
              (std::map<Step, Fault>{
                  {Step::Upload, Fault::Empty}, {Step::Status, Fault::Empty}, {Step::Price, Fault::Empty}}));
    EXPECT_FALSE(line.help);

    // The second argument is a fallback key. It applies when --key is absent and gives way when
    // --key is there.
    EXPECT_EQ(printservice::ParseCommandLine({}, std::string("env-key")).options.key, "env-key");
    EXPECT_EQ(printservice::ParseCommandLine({"--key", "given"}, std::string("env-key")).options.key,
              "given");
    EXPECT_EQ(printservice::ParseCommandLine({}, std::nullopt).port, 8089);
    EXPECT_DOUBLE_EQ(printservice::ParseCommandLine({"--delay", "2"}, std::nullopt).options.delaySeconds,
                     2.0);
    EXPECT_TRUE(printservice::ParseCommandLine({"--help"}, std::nullopt).help);

    // A delay and a fault for one step, the fault for its first answers only.
    const printservice::CommandLine some = printservice::ParseCommandLine(
        {"--delay", "thumbnail=30", "--delay", "0.25", "--fault", "status=500:2"}, std::nullopt);
    // The same option fills two fields: "thumbnail=30" goes to the delays by step, while the bare
    // "0.25" sets the general delay, and neither disturbs the other. Likewise "status=500:2" is
    // split into the fault, ServerError, and the number of answers it lasts, 2.
    EXPECT_EQ(some.options.stepDelays, (std::map<Step, double>{{Step::Thumbnail, 30.0}}));
    EXPECT_DOUBLE_EQ(some.options.delaySeconds, 0.25);
    EXPECT_EQ(some.options.faults, (std::map<Step, Fault>{{Step::Status, Fault::ServerError}}));
    EXPECT_EQ(some.options.faultAnswers, (std::map<Step, int>{{Step::Status, 2}}));
}

TEST(PrintServiceCommandLine, RefusalsNameTheOptionAndWhatItTakes) {
    // Each expected text is searched for within the message, so a case may give just its
    // beginning. The values sit outside the range or break the form: 70000 is above 65535, "80x"
    // has trailing letters, and "inf" is something the standard conversions read as a number, so
    // being numeric is not enough.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--delay", "abc"}, "--delay takes seconds from 0 to 3600 (fractions too, as 0.5), not \"abc\""},
        {{"--delay", "-1"}, "--delay takes seconds"},
        {{"--delay", "inf"}, "--delay takes seconds"},
        {{"--delay", "4000"}, "--delay takes seconds"},
        {{"--delay"}, "--delay needs a value"},
        {{"--port", "70000"}, "--port takes a whole number from 0 to 65535, not \"70000\""},
        {{"--port", "80x"}, "--port takes a whole number"},
        {{"--processing", "1.5"}, "--processing takes a whole number"},
        {{"--fault", "basket=500"}, "a fault is STEP=KIND"},
        {{"--fault", "status=500:0"}, "--fault takes a whole number from 1"},
        {{"--fault", "status=500:x"}, "--fault takes a whole number"},
        {{"--delay", "basket=1"}, "a step is upload, status, price or thumbnail, not \"basket\""},
        {{"--delay", "price=soon"}, "--delay takes seconds"},
        {{"--colour"}, "unknown option --colour"},
    };
    // The refusal is produced a second time for the failure output, which shows the message
    // actually given.
    for (const auto& [arguments, message] : cases)
        EXPECT_NE(Refusal(arguments).find(message), std::string::npos) << Refusal(arguments);
}

}  // namespace
