// Ordering a print from the menu, run whole and headless against the stand-in service on a loopback
// port: the detail panel's "Order a print" uploads the creation's print STL, the order panel shows the
// service's thumbnail, the size and the price, and the order button opens the basket page, whose
// address is logged.
#include <gtest/gtest.h>

#include <regex>

#include "PrintService.h"
#include "engine/ImageCodec.h"
#include "support/app/MenuTestSupport.h"

namespace app::test {
namespace {

constexpr const char* kKey = "menu-print-key-4711";
const std::string kId = "20-01-01 10-00-00";

TEST(MenuPrint, AnOrderFromTheDetailPanelShowsThumbnailSizeAndPriceAndOpensTheBasket) {
    printservice::Options options;
    options.key = kKey;
    options.processingAnswers = 1;
    printservice::PrintService service(std::move(options));
    const std::string base = "http://127.0.0.1:" + std::to_string(service.Start(0));

    TempFolder dir;
    AddCreation(dir, "Pingis", kId);
    const std::string script = kToMyCreations + "click Cellbutton" + kId + "\nframes 20\n" +
                               TextsStep(dir, "before") +
                               "click MoreButton\nframes 15\nclick Export3DButton\nframes 15\n" +
                               "click OrderPrintButton\nframes 10\nwait 4\nframes 20\n" +
                               TextsStep(dir, "order") + "screenshot " + (dir / "order.png").string() + "\n" +
                               Shot(dir, "menu_order_print") + "click OrderButton\nframes 10\n";
    const RunResult run = RunAppScript(dir.Path(), script, {"--verbose"},
                                       RunOptions()
                                           .WithVariable("CUBEHARBOR_PRINT_SERVICE", base)
                                           .WithVariable("CUBEHARBOR_PRINT_KEY", kKey));
    ExpectRun(run);
    EXPECT_EQ(run.err.find(kKey), std::string::npos) << "the key is never logged";

    const auto before = ReadTexts(dir / "before.jsonl");
    EXPECT_EQ(before.count("PrintPriceText"), 0u) << "the order panel waits off screen";
    const auto order = ReadTexts(dir / "order.jsonl");
    EXPECT_TRUE(
        std::regex_match(TextOf(order, "PrintSizeText"), std::regex("[0-9.]+cm x[0-9.]+cm x[0-9.]+cm")))
        << TextOf(order, "PrintSizeText");
    EXPECT_TRUE(std::regex_match(TextOf(order, "PrintPriceText"), std::regex("[0-9]+\\.[0-9]{2} EUR")))
        << TextOf(order, "PrintPriceText");
    EXPECT_EQ(TextOf(order, "CreationText"), "Pingis");

    // The thumbnail the stand-in drew (orange blocks on white) fills the picture above the size.
    const engine::Image shot = engine::ImageCodec::DecodePng(ReadBytes(dir / "order.png"));
    int coloured = 0;
    for (int y = 360; y < 500; y += 4)
        for (int x = 560; x < 720; x += 4) {
            const Rgb c = PixelAt(shot, {static_cast<float>(x), static_cast<float>(y)});
            coloured += c.r - c.b > 60;
        }
    EXPECT_GT(coloured, 40) << "no thumbnail drawn";

    // Uploaded once, and the basket page asked for with the order's address.
    bool uploaded = false;
    for (const printservice::ReceivedRequest& request : service.Requests())
        uploaded |= request.method == "POST" && !request.fileName.empty();
    EXPECT_TRUE(uploaded);
    std::smatch basket;
    ASSERT_TRUE(std::regex_search(run.err, basket, std::regex("Open URL: (" + base + "[^\\s]*)"))) << run.err;
    EXPECT_NE(basket[1].str().find("basket"), std::string::npos) << basket[1];
}

}  // namespace
}  // namespace app::test
