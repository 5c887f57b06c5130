// `cubeharbor print` against the stand-in service on a loopback port: the JSON it prints, the currency
// from --language, the scale, and the failures with their messages. The key never shows in any output.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "PrintService.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

// Distinctive enough that finding it in the output can only mean the key was printed.
constexpr const char* kKey = "command-line-secret-0815";

// base is handed back because the port is known only at run time, and the basket address has to be
// compared with it.
struct PrintRun {
    RunResult run;
    std::vector<printservice::ReceivedRequest> received;
    std::string base;
};

// Starts a service, runs the command on a small creation against it and collects what both sides
// saw. With a base given, the command is pointed there and the service started here is left
// unused.
PrintRun RunPrint(printservice::Options options, std::vector<std::string> extra, std::string base = "") {
    printservice::PrintService service(std::move(options));
    // Port 0 lets the system pick a free one, so runs side by side don't collide.
    const int port = service.Start(0);
    if (base.empty()) base = "http://127.0.0.1:" + std::to_string(port);
    TempFolder folder;
    std::vector<PositionBlock> blocks;
    // 2 x 3 x 4 = 24 blocks. The three sides differ, so a mixed-up axis shows in the printed size.
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 4; ++z) blocks.emplace_back(ColorCode::Stone, x, y, z);
    const fs::path creation = WriteCreationFolder(folder / "creation", blocks, 16);
    std::vector<std::string> argv = {CubeharborExecutable().string(), "print", creation.string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    PrintRun out;
    // Without either display variable the command has to manage with no window. The cache is put
    // into the temporary folder, so no run finds anything an earlier one stored.
    out.run = RunProgram(argv, RunOptions()
                                   .WithoutVariable("DISPLAY")
                                   .WithoutVariable("WAYLAND_DISPLAY")
                                   .WithVariable("CUBEHARBOR_PRINT_SERVICE", base)
                                   .WithVariable("CUBEHARBOR_PRINT_KEY", kKey)
                                   .WithVariable("XDG_CACHE_HOME", (folder / "cache").string()));
    // Read after the program has ended, so that the list is complete.
    out.received = service.Requests();
    out.base = base;
    // Placed here so that every run is checked for the key, the failing ones included, on both
    // output streams.
    EXPECT_EQ(out.run.out.find(kKey), std::string::npos) << out.run.out;
    EXPECT_EQ(out.run.err.find(kKey), std::string::npos) << out.run.err;
    return out;
}

// answers is how many status polls are told "processing" before one says "finished"; with 0 the
// first poll already finishes. The service expects the same key that RunPrint passes to the
// command.
printservice::Options Processing(int answers) {
    printservice::Options options;
    options.processingAnswers = answers;
    options.key = kKey;
    return options;
}

TEST(PrintCommand, PrintsSizePriceAndBasketAtTheAskedScale) {
    const PrintRun p = RunPrint(Processing(1), {"--scale", "1.5", "--language", "English"});
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    // Parsing the whole of standard output also proves that nothing but JSON is there; the status
    // lines checked further down go to standard error.
    const auto json = nlohmann::json::parse(p.run.out);
    // Two by three by four cells of a 16-cell creation, stood up for printing, at 1.5 times.
    EXPECT_EQ(json.at("size"), "1.9cm x3.8cm x2.8cm");
    EXPECT_TRUE(std::regex_match(json.at("price").get<std::string>(), std::regex(R"(\d+\.\d\d EUR)")))
        << p.run.out;
    // rfind with position 0 tests how the text begins. The uuid at the end is left open, since the
    // test doesn't know it beforehand.
    const std::string basket = json.at("basket");
    EXPECT_EQ(
        basket.rfind(
            p.base + "/v1/add-to-basket/?supplier=gnkfdtdfi-5&finishing=cahvbxkb9-cpn&scale=1.5&uuid=", 0),
        0u)
        << basket;
    EXPECT_NE(p.run.err.find("STATUS: processing"), std::string::npos) << p.run.err;
    EXPECT_NE(p.run.err.find("STATUS: finished"), std::string::npos) << p.run.err;
    // The upload is named after the creation's folder-less name, and prices were asked at 1 then 1.5.
    std::vector<std::string> scales;
    // Requests are kept in the order they came, so this checks the order of the two price requests
    // as well as their scales.
    for (const auto& r : p.received)
        if (r.path == "/v1/finishes-prices") scales.push_back(r.query.at("scale"));
    EXPECT_EQ(scales, (std::vector<std::string>{"1", "1.5"}));
}

TEST(PrintCommand, SwedishPaysInKronor) {
    const PrintRun p = RunPrint(Processing(0), {"--language", "Swedish"});
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    const auto json = nlohmann::json::parse(p.run.out);
    // With no --scale the size is that of scale 1. The figures fit 0.625 cm a cell: 2, 4 and 3
    // cells give 1.25, 2.5 and 1.875. Times 1.5 that is 1.875, 3.75 and 2.8125, the 1.9, 3.8 and
    // 2.8 of the test above.
    EXPECT_EQ(json.at("size"), "1.2cm x2.5cm x1.9cm");
    EXPECT_TRUE(std::regex_match(json.at("price").get<std::string>(), std::regex(R"(\d+\.\d\d SEK)")))
        << p.run.out;
}

TEST(PrintCommand, FailuresExitOneWithTheReason) {
    printservice::Options failing = Processing(0);
    failing.faults[printservice::Step::Upload] = printservice::Fault::ServerError;
    printservice::Options never = Processing(0);
    never.neverFinish = true;
    printservice::Options slow = Processing(0);
    // Longer than the one second that --wait allows in its case, so the limit runs out during the
    // upload, before any analysis.
    slow.delaySeconds = 3;
    printservice::Options otherKey = Processing(0);
    // Here the service expects another key than the one the command sends, so it turns the command
    // away.
    otherKey.key = "not-the-key";
    struct Case {
        const char* name;
        printservice::Options options;
        std::vector<std::string> extra;
        std::string base;
        std::string message;
    };
    const std::string networkError =
        "Network error: Something went wrong. Make sure you have an internet connection";
    // An empty base means the service on loopback, where plain http is accepted. Any other host
    // must be reached over https.
    const std::vector<Case> cases = {
        {"500", failing, {}, "", networkError},
        {"401", otherKey, {}, "", networkError},
        {"plain http elsewhere", Processing(0), {}, "http://print.example.com", "must use https"},
        {"never finishing",
         never,
         {"--wait", "1"},
         "",
         "did not finish analysing the model in time (1 second;"},
        // The limit is the whole command's, whatever it was waiting for.
        {"slower than the limit", slow, {"--wait", "1"}, "", "did not take the upload in time (1 second;"},
    };
    for (const Case& c : cases) {
        const PrintRun p = RunPrint(c.options, c.extra, c.base);
        EXPECT_EQ(p.run.exitCode, 1) << c.name << "\n" << p.run.err;
        // A failed run leaves standard output empty, so a script can't take half a result for an
        // answer.
        EXPECT_EQ(p.run.out, "") << c.name;
        EXPECT_NE(p.run.err.find(c.message), std::string::npos) << c.name << "\n" << p.run.err;
    }
}

// The app's polling rules: a failed status poll is tried again a second later, and the order goes on.
TEST(PrintCommand, AFailedStatusPollIsPolledAgainAsTheAppDoes) {
    printservice::Options flaky = Processing(0);
    flaky.faults[printservice::Step::Status] = printservice::Fault::ServerError;
    // The fault is limited to two answers, so the third poll succeeds: 2 failures + 1 success =
    // the 3 polls counted at the end.
    flaky.faultAnswers[printservice::Step::Status] = 2;
    const PrintRun p = RunPrint(flaky, {"--language", "English"});
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    EXPECT_TRUE(std::regex_match(nlohmann::json::parse(p.run.out).at("price").get<std::string>(),
                                 std::regex(R"(\d+\.\d\d EUR)")))
        << p.run.out;
    size_t failed = 0;
    for (size_t at = p.run.err.find("Status request failed"); at != std::string::npos;
         at = p.run.err.find("Status request failed", at + 1))
        ++failed;
    EXPECT_EQ(failed, 2u) << p.run.err;
    size_t polls = 0;
    // Adds 1 for each request that is a status poll. The thumbnail lies under the same path and
    // ends in .png, so it has to be left out.
    for (const auto& r : p.received)
        polls += r.path.rfind("/v1/uploads/", 0) == 0 && !r.path.ends_with(".png");
    EXPECT_EQ(polls, 3u);
}

// "did not finish analysing" only when the analysis did not finish: a slow price is said as such, and
// the thumbnail, which it does not print, is not waited for.
TEST(PrintCommand, OnlyAnUnfinishedAnalysisIsReportedAsOne) {
    printservice::Options slowThumbnail = Processing(0);
    // The thumbnail takes 6 seconds and the limit is 4, so the run can only succeed by not waiting
    // for it.
    slowThumbnail.stepDelays[printservice::Step::Thumbnail] = 6;
    const PrintRun quick = RunPrint(slowThumbnail, {"--wait", "4"});
    EXPECT_EQ(quick.run.exitCode, 0) << quick.run.err;
    EXPECT_TRUE(nlohmann::json::parse(quick.run.out).contains("price")) << quick.run.out;

    printservice::Options slowPrice = Processing(0);
    // Now the price is late, 6 seconds against a limit of 2, while the analysis finishes at once.
    // The message has to name the price and must not blame the analysis.
    slowPrice.stepDelays[printservice::Step::Price] = 6;
    const PrintRun slow = RunPrint(slowPrice, {"--wait", "2"});
    EXPECT_EQ(slow.run.exitCode, 1);
    EXPECT_NE(slow.run.err.find("analysed the model but gave no price in time"), std::string::npos)
        << slow.run.err;
    EXPECT_EQ(slow.run.err.find("did not finish analysing"), std::string::npos) << slow.run.err;
}

// The value is no number at all, not one out of range. Wrong usage exits with 2, where a run that
// was started properly and failed exits with 1.
TEST(PrintCommand, AScaleOutsideTheSliderIsWrongUsage) {
    const PrintRun p = RunPrint(Processing(0), {"--scale", "abc"});
    EXPECT_EQ(p.run.exitCode, 2);
    EXPECT_NE(p.run.err.find("--scale takes a number"), std::string::npos) << p.run.err;
}

}  // namespace
}  // namespace app::test
