// The print-order client against the stand-in service on a loopback port: the whole order, the
// currency, the scale, the timing of the polls, and every fault the service or the network can give.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "engine/ImageCodec.h"
#include "engine/Routine.h"
#include "engine/ui/Slider.h"
#include "platform/DesktopReveal.h"
#include "support/app/LogCapture.h"
#include "support/app/PrintTestSupport.h"

namespace app::test {
namespace {

using printservice::Fault;
using printservice::Step;

// The number of status answers that still say "processing" before the finished one: with 3 the
// client polls four times, with 0 the first poll already finishes.
printservice::Options Processing(int answers) {
    printservice::Options options;
    options.processingAnswers = answers;
    return options;
}

// Starts from a service that finishes on the first poll, so the given fault is the only thing that
// disturbs the order. The fault repeats on every answer of that step unless faultAnswers limits
// it, as the test of a recovering service does.
printservice::Options WithFault(Step step, Fault fault) {
    printservice::Options options = Processing(0);
    options.faults[step] = fault;
    return options;
}

// Used with regex_match, so the whole label has to fit: an amount with exactly two decimals, one
// space and the currency, with nothing before or after.
const std::regex kPriceLabel(R"(\d+\.\d\d (EUR|SEK))");
// Compared as a whole string, so a change of the app's wording has to be made here too.
const std::string kAlert = "Network error: Something went wrong. Make sure you have an internet connection";

TEST(NetworkCall, OrderPollsOnceASecondThenShowsSizePriceAndThumbnail) {
    OrderRig rig(Processing(3));
    rig.Upload(BoxStl(52, 31, 40));
    ASSERT_TRUE(rig.RunOrder());

    EXPECT_EQ(rig.call->stage(), NetworkCall::Stage::Finished);
    const auto uploads = rig.SentTo("/v1/uploads");
    // Without a slash at the end the path also matches the longer paths below it, which is why the
    // polls and the thumbnail are counted along with the upload.
    ASSERT_EQ(rig.Received("/v1/uploads").size(), 1u + 4u + 1u);  // upload, four polls, the thumbnail
    const auto polls = rig.Received("/v1/uploads/");
    const auto statusSent = rig.SentTo("/v1/uploads/" + rig.call->UniqueUserID);
    // Four polls and the thumbnail; each poll after the first one second after the previous answer
    // (frames take no time while a request is out).
    ASSERT_EQ(statusSent.size(), 5u);
    // Stops before index 4, which is the thumbnail: that request follows the finished status at
    // once and does not keep to the one-second rhythm.
    for (size_t i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(statusSent[i].time - statusSent[i - 1].time, 1.0f) << i;
    EXPECT_EQ(rig.SentTo("/v1/finishes-prices").size(), 1u);
    EXPECT_EQ(rig.SentTo("/thumbnail.png").size(), 1u);
    // The price and the thumbnail are both asked for once the status is finished, and either may
    // be the last to go out, so both orders are accepted.
    EXPECT_TRUE(rig.transport->sent.back().request.url.find("/thumbnail.png") != std::string::npos ||
                rig.transport->sent.back().request.url.find("/v1/finishes-prices") != std::string::npos);

    // The model is measured in millimetres and the label in centimetres: 52 becomes 5.2, and 40
    // becomes 4 without a decimal.
    EXPECT_EQ(rig.panel.sizeText, "5.2cm x3.1cm x4cm");
    EXPECT_TRUE(std::regex_match(rig.panel.priceText, kPriceLabel)) << rig.panel.priceText;
    EXPECT_EQ(rig.panel.priceText.substr(rig.panel.priceText.size() - 3), "EUR");
    // The slider counts in tenths of the scale, so 10 stands for the model's own size.
    EXPECT_EQ(rig.panel.sliderValue, 10.0f);
    EXPECT_EQ(rig.panel.Count("HideLoadingCogs()"), 1);
    EXPECT_EQ(rig.panel.Count("ToggleOrderPrintMenu(false)"), 1);
    EXPECT_TRUE(rig.panel.alerts.empty());
    // The address the app keeps is absolute, with the service's base in front, so it can be
    // fetched as it is.
    EXPECT_EQ(rig.call->ThumbnailImageUrl,
              rig.base() + "/v1/uploads/" + rig.call->UniqueUserID + "/thumbnail.png");

    // The thumbnail keeps the model's aspect: the box is wider than it is tall on the picture.
    ASSERT_TRUE(rig.panel.thumbnail);
    EXPECT_GT(rig.panel.thumbnail.size().x, 0.0f);
    EXPECT_FALSE(rig.panel.thumbnail.rect.has_value());  // the whole picture

    // The upload is the file part "file", named after the creation, sent with the key.
    const auto received = rig.Received("/v1/uploads");
    EXPECT_EQ(received.front().method, "POST");
    EXPECT_EQ(received.front().fileName, "Castle");
    EXPECT_EQ(received.front().authorization, std::string("ApiKey ") + OrderRig::kKey);
    EXPECT_EQ(uploads.front().request.Header("Accept"), "application/json");
    // The thumbnail goes without the key.
    EXPECT_EQ(rig.Received("/v1/uploads/" + rig.call->UniqueUserID + "/thumbnail.png").front().authorization,
              "");
}

TEST(NetworkCall, CurrencyFollowsTheSystemLanguageAndTheCountryIsAlwaysSweden) {
    // Only Swedish gives kronor; German stands for the languages that fall back to euros. The
    // country must stay "SE" in all three rounds, so it cannot be derived from the language.
    for (const auto& [language, currency] :
         {std::pair{"Swedish", "SEK"}, {"English", "EUR"}, {"German", "EUR"}}) {
        OrderRig rig(Processing(0));
        rig.call->systemLanguage = language;
        rig.Upload(BoxStl(20, 20, 20));
        ASSERT_TRUE(rig.RunOrder()) << language;
        const auto prices = rig.Received("/v1/finishes-prices");
        ASSERT_EQ(prices.size(), 1u) << language;
        EXPECT_EQ(prices[0].query.at("currency"), currency);
        EXPECT_EQ(prices[0].query.at("country"), "SE");
        // The scale is written in its shortest form, "1" and not "1.0"; the slider test expects
        // "1.5" in the same place.
        EXPECT_EQ(prices[0].query.at("scale"), "1");
        EXPECT_EQ(prices[0].query.at("material"), "cahvbxkb9-cpn");
        EXPECT_EQ(prices[0].query.at("supplier"), "gnkfdtdfi-5");
        EXPECT_EQ(prices[0].query.at("uuid"), rig.call->UniqueUserID);
        EXPECT_EQ(rig.panel.priceText.substr(rig.panel.priceText.size() - 3), currency)
            << rig.panel.priceText;
    }
}

TEST(NetworkCall, TheSizeSliderAtFifteenAsksForScaleOnePointFiveAndLabelsTheNewSize) {
    OrderRig rig(Processing(0));
    // The sides are picked for their rounding at scale 1.5: 52.3 gives 78.45 mm and shows as
    // 7.8cm, 31 gives 46.5 mm and shows as 4.6cm, 40 gives 60 mm and shows as 6cm.
    rig.Upload(BoxStl(52.3f, 31, 40));
    ASSERT_TRUE(rig.RunOrder());
    const std::string priceAtOne = rig.panel.priceText;

    engine::ui::Slider& slider = rig.scene.CreateGameObject("Size Slider").AddComponent<engine::ui::Slider>();
    slider.SetMinValue(1);
    slider.SetMaxValue(30);
    // Set without a notification, so the one price request that follows comes from the direct call
    // below and not from a slider event.
    slider.SetValueWithoutNotify(15);
    rig.call->GetNewPriceSlider(slider);
    EXPECT_FLOAT_EQ(rig.call->Scale, 1.5f);
    // Checked before any frame runs: the label is worked out from the sizes already received and
    // does not wait for the new price.
    EXPECT_EQ(rig.panel.sizeText, "7.8cm x4.6cm x6cm");
    // The price label may only be read once no request is out; before that it still shows the
    // price at scale 1.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.call->pendingRequests() == 0; }));

    const auto prices = rig.Received("/v1/finishes-prices");
    ASSERT_EQ(prices.size(), 2u);
    EXPECT_EQ(prices[1].query.at("scale"), "1.5");
    EXPECT_TRUE(std::regex_match(rig.panel.priceText, kPriceLabel));
    EXPECT_NE(rig.panel.priceText, priceAtOne);  // 1.5³ times the volume

    // The basket page is opened with the same scale, and its address is logged.
    platform::SetRevealSharedFiles(false);
    LogCapture log;
    rig.call->CreateBasketUrl();
    // This setting does not belong to the rig, so it is cleared right after the call and does not
    // carry over into later tests.
    platform::SetRevealSharedFiles(std::nullopt);
    EXPECT_TRUE(log.Has("Open URL: " + rig.base() +
                        "/v1/add-to-basket/?supplier=gnkfdtdfi-5&finishing=cahvbxkb9-cpn"
                        "&scale=1.5&uuid=" +
                        rig.call->UniqueUserID))
        << log.All();
}

TEST(NetworkCall, WithTheNetworkOffTheUploadShowsTheAlertOnceAndStops) {
    // Tests that pass false here bring their own transport or address, which has to be set before
    // Upload because the upload sends its request straight away.
    OrderRig rig({}, false);
    class NoNetwork : public print::HttpTransport {
      public:
        // Answers without any waiting: the promise is fulfilled before its future is handed out,
        // and the future keeps the answer after the promise is gone. Status 0 with an error text
        // means that no HTTP answer came at all.
        engine::Job<print::HttpResponse> Send(print::HttpRequest) override {
            ++sent;
            std::promise<print::HttpResponse> answer;
            answer.set_value({0, "", "Could not resolve host: print.partner"});
            return engine::Job<print::HttpResponse>(answer.get_future());
        }
        int sent = 0;
    };
    auto offline = std::make_shared<NoNetwork>();
    rig.call->SetTransport(offline);
    LogCapture log;
    rig.Upload(BoxStl(10, 10, 10));
    // Ten seconds leave ample time for a second attempt or a poll, so a count of one shows that
    // the client does neither.
    rig.RunFor(10.0f);

    EXPECT_EQ(offline->sent, 1);
    EXPECT_EQ(rig.panel.alerts, std::vector<std::string>{kAlert});
    // The whole list is compared, so the order of the calls counts and any further call to the
    // panel fails the test.
    EXPECT_EQ(rig.panel.calls, (std::vector<std::string>{"ToggleDismissButton(true)", "HideLoadingCogs()",
                                                         "TogglePrintMenu(true)"}));
    EXPECT_EQ(rig.call->stage(), NetworkCall::Stage::Failed);
    EXPECT_TRUE(log.Has("Could not resolve host")) << log.All();
}

TEST(NetworkCall, ARefusedConnectionIsANetworkError) {
    // Port 0 lets the system pick a free port. The probe is destroyed at the end of its block,
    // which leaves a port number that was valid a moment ago and now refuses connections.
    int closedPort = 0;
    {
        printservice::PrintService probe({});
        closedPort = probe.Start(0);
    }  // stopped: nothing listens there now
    OrderRig rig({}, false);
    rig.call->SetSettings({"http://127.0.0.1:" + std::to_string(closedPort), OrderRig::kKey});
    rig.Upload(BoxStl(10, 10, 10));
    rig.RunFor(5.0f);
    EXPECT_EQ(rig.panel.alerts, std::vector<std::string>{kAlert});
    EXPECT_EQ(rig.call->stage(), NetworkCall::Stage::Failed);
    EXPECT_EQ(rig.transport->sent.size(), 1u);
}

TEST(NetworkCall, AFailedUploadEndsTheOrderWithOneAlert) {
    struct Case {
        const char* name;
        printservice::Options options;
        std::string clientKey;
    };
    // This service works normally and only insists on its own key, so the 401 comes from the
    // client's wrong key and not from a fault.
    printservice::Options keyed = Processing(0);
    keyed.key = "the-right-key";
    const std::vector<Case> cases = {
        {"500", WithFault(Step::Upload, Fault::ServerError), OrderRig::kKey},
        {"not JSON", WithFault(Step::Upload, Fault::Garbage), OrderRig::kKey},
        {"wrong types", WithFault(Step::Upload, Fault::WrongTypes), OrderRig::kKey},
        {"no uuid", WithFault(Step::Upload, Fault::MissingFields), OrderRig::kKey},
        {"empty body", WithFault(Step::Upload, Fault::Empty), OrderRig::kKey},
        {"401", keyed, "a-wrong-key"},
    };
    for (const Case& c : cases) {
        OrderRig rig(c.options);
        // The address is known only once the rig's service runs, so the settings are replaced
        // here, after the rig is built and before the upload.
        rig.call->SetSettings({rig.base(), c.clientKey});
        LogCapture log;
        rig.Upload(BoxStl(10, 10, 10));
        rig.RunFor(5.0f);
        EXPECT_EQ(rig.panel.alerts, std::vector<std::string>{kAlert}) << c.name;
        EXPECT_EQ(rig.panel.Count("ToggleDismissButton(true)"), 1) << c.name;
        EXPECT_EQ(rig.call->stage(), NetworkCall::Stage::Failed) << c.name;
        // The slash at the end matters: the upload itself did reach "/v1/uploads", and only
        // requests for a certain upload lie below that path.
        EXPECT_TRUE(rig.Received("/v1/uploads/").empty()) << c.name;  // no polling
        EXPECT_TRUE(log.Has("Upload failed")) << c.name << "\n" << log.All();
        EXPECT_EQ(rig.panel.priceText, "") << c.name;
    }
}

// Unlike a failed upload, a failed poll does not end the order: the stage stays Analysing, each
// failure raises its own alert, and the dismiss button is set to false instead of true.
TEST(NetworkCall, AFailedPollAlertsAndPollsAgainASecondLater) {
    for (const Fault fault : {Fault::ServerError, Fault::Garbage, Fault::WrongTypes, Fault::Empty}) {
        OrderRig rig(WithFault(Step::Status, fault));
        LogCapture log;
        rig.Upload(BoxStl(10, 10, 10));
        rig.RunFor(4.9f);
        // Lets the answer to the last poll come in; without it the alerts could be one short of
        // the polls they are compared with.
        rig.Settle();
        const auto polls = rig.SentTo("/v1/uploads/");
        ASSERT_GE(polls.size(), 4u);
        for (size_t i = 1; i < polls.size(); ++i) EXPECT_FLOAT_EQ(polls[i].time - polls[i - 1].time, 1.0f);
        EXPECT_EQ(rig.panel.alerts.size(), polls.size());
        EXPECT_EQ(rig.panel.Count("ToggleDismissButton(false)"), static_cast<int>(polls.size()));
        EXPECT_EQ(rig.call->stage(), NetworkCall::Stage::Analysing);
        EXPECT_TRUE(rig.SentTo("/v1/finishes-prices").empty());
        EXPECT_TRUE(log.Has("Status request failed")) << log.All();
    }
}

TEST(NetworkCall, AfterFailedPollsAServiceThatAnswersAgainFinishesTheOrder) {
    printservice::Options options = WithFault(Step::Status, Fault::Garbage);
    // The first two status answers are garbage and the third is the finished one, which makes two
    // alerts and three polls.
    options.faultAnswers[Step::Status] = 2;
    OrderRig rig(options);
    rig.Upload(BoxStl(10, 10, 10));
    ASSERT_TRUE(rig.RunOrder());
    EXPECT_EQ(rig.call->stage(), NetworkCall::Stage::Finished);
    EXPECT_EQ(rig.panel.alerts.size(), 2u);
    EXPECT_EQ(rig.SentTo("/v1/uploads/" + rig.call->UniqueUserID).size(),
              3u + 1u);  // three polls, the thumbnail
    EXPECT_TRUE(std::regex_match(rig.panel.priceText, kPriceLabel)) << rig.panel.priceText;
}

TEST(NetworkCall, AnAnalysisErrorEndsThePollingWithoutAMessage) {
    OrderRig rig(Processing(1));
    const std::string text = "this is not a model";
    rig.Upload(std::vector<uint8_t>(text.begin(), text.end()));
    // RunOrder also returns true for an order that ended in failure, so the stage has to be
    // checked separately.
    ASSERT_TRUE(rig.RunOrder());
    // Three more seconds would bring further polls if the client went on; the count below stays at
    // one.
    rig.RunFor(3.0f);
    EXPECT_EQ(rig.call->stage(), NetworkCall::Stage::Failed);
    EXPECT_EQ(rig.SentTo("/v1/uploads/").size(), 1u);
    EXPECT_TRUE(rig.panel.alerts.empty());
    EXPECT_TRUE(rig.SentTo("/v1/finishes-prices").empty());
}

TEST(NetworkCall, AServiceThatNeverFinishesIsPolledOnceASecondWithoutEnd) {
    printservice::Options options;
    options.neverFinish = true;
    OrderRig rig(options);
    rig.Upload(BoxStl(10, 10, 10));
    rig.RunFor(30.0f);
    const auto polls = rig.SentTo("/v1/uploads/");
    // About one poll a second for 30 seconds; the margin of one either way allows for where the
    // first poll falls.
    EXPECT_GE(polls.size(), 29u);
    EXPECT_LE(polls.size(), 31u);
    EXPECT_EQ(rig.call->stage(), NetworkCall::Stage::Analysing);
    EXPECT_TRUE(rig.panel.alerts.empty());
    EXPECT_EQ(rig.panel.priceText, "");
}

TEST(NetworkCall, APriceFailureIsLoggedAndLeavesThePriceLabel) {
    for (const Fault fault :
         {Fault::ServerError, Fault::Garbage, Fault::WrongTypes, Fault::MissingFields, Fault::Empty}) {
        OrderRig rig(WithFault(Step::Price, fault));
        // A known text in the label shows whether the app touches it, and the count of price
        // changes would also catch the same text being written again.
        rig.panel.priceText = "earlier";
        LogCapture log;
        rig.Upload(BoxStl(10, 10, 10));
        ASSERT_TRUE(rig.RunOrder());
        EXPECT_EQ(rig.panel.priceText, "earlier");
        EXPECT_EQ(rig.panel.priceChanges, 0);
        EXPECT_TRUE(rig.panel.alerts.empty());
        EXPECT_TRUE(log.Has("Price request failed")) << log.All();
        EXPECT_EQ(rig.panel.sizeText, "1cm x1cm x1cm");  // the rest of the order is shown
        EXPECT_TRUE(rig.panel.thumbnail);
    }
}

TEST(NetworkCall, AThumbnailThatIsNotAPictureIsLoggedAndTheOrderStands) {
    for (const Fault fault : {Fault::ServerError, Fault::Garbage, Fault::Empty}) {
        OrderRig rig(WithFault(Step::Thumbnail, fault));
        LogCapture log;
        rig.Upload(BoxStl(10, 10, 10));
        ASSERT_TRUE(rig.RunOrder());
        EXPECT_FALSE(rig.panel.thumbnail);
        // Two outcomes are accepted, since the request itself may fail or an answer may arrive
        // that cannot be decoded. Either way the price must still be shown.
        EXPECT_TRUE(log.Has("Thumbnail request failed") || log.Has("The thumbnail is not a picture"))
            << log.All();
        EXPECT_TRUE(std::regex_match(rig.panel.priceText, kPriceLabel));
    }
}

// An order held at every request: the upload answered, then the first poll with `status`, the first price
// with `price` and the thumbnail with `thumbnail`, as far as the chain asks for them.
struct HeldOrder {
    OrderRig rig{{}, false};
    std::shared_ptr<HeldTransport> held = std::make_shared<HeldTransport>();

    // Request numbers follow the order of sending, so the transport has to be in place before the
    // upload for the upload to be request 0. Once it is answered, a quarter of a second is enough
    // for the first poll to go out as request 1.
    HeldOrder() {
        rig.call->SetTransport(held);
        rig.Upload(BoxStl(10, 10, 10));
        held->Answer(0, {200, R"({"uuid": "u1"})", ""});
        rig.RunFor(0.25f);
    }
    // Answers request 1 only, so it serves once per order.
    void Status(const std::string& body) {
        held->Answer(1, {200, body, ""});
        rig.RunFor(0.25f);
    }
    // After a finished status: the price is request 2, the thumbnail request 3.
    void PriceAndThumbnail(const std::string& price, const std::vector<uint8_t>& thumbnail) {
        // Both answers are handed over before any frame runs, so the status must have been a
        // finished one: otherwise requests 2 and 3 do not exist yet.
        held->Answer(2, {200, price, ""});
        held->Answer(3, {200, std::string(thumbnail.begin(), thumbnail.end()), ""});
        rig.RunOrder(5.0f);
    }
};

// The thumbnail's address is relative here, and the sizes give the label "5.2cm x3.1cm x4cm".
const char* const kFinished =
    R"({"status": "finished", "thumbnail_url": "/t.png", "parameter": {"w": 52, "d": 31, "h": 40}})";
const char* const kPrice = R"({"results": [{"price": {"incl_tax": "51.99", "currency": "EUR"}}]})";

// An opaque picture whose red grows to the right and whose blue grows with y. Since x stays below
// the width, x * 255 / width is at most 254 and fits the byte.
engine::Image Picture(int width, int height) {
    engine::Image picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 255 / width), p[1] = 128,
            p[2] = static_cast<uint8_t>(y * 255 / height);
            p[3] = 255;
        }
    return picture;
}

TEST(NetworkCall, AFieldTheAppNeverReadsNeverFailsTheStatusAnswer) {
    // "faces": 12.0 (a whole number as a JSON service may write it) and fields of odd types.
    HeldOrder order;
    order.Status(R"({"status": "finished", "thumbnail_url": "/t.png", "is_multicolor": "no",
                     "parameter": {"w": 52, "d": 31, "h": 40, "faces": 12.0, "shells": "1", "holes": 0.5}})");
    EXPECT_EQ(order.rig.call->stage(), NetworkCall::Stage::Finished);
    EXPECT_TRUE(order.rig.panel.alerts.empty());
    EXPECT_EQ(order.rig.panel.sizeText, "5.2cm x3.1cm x4cm");
    // A field of this kind is still read where its value allows it: 12.0 arrives as the whole
    // number 12.
    EXPECT_EQ(order.rig.call->uploadInfo.parameter.faces, 12);
}

TEST(NetworkCall, ThumbnailsInPngOrJpegAreShownNoLargerThanThePanelNeeds) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int width, height;  // as shown; 0: no thumbnail
    };
    // The longer side is brought down to 512 and the other follows: 800 * 512 / 1200 = 341.3,
    // shown as 341. Smaller pictures keep their size and are not enlarged.
    const engine::Image wide = Picture(1200, 800);
    const std::vector<Case> cases = {
        {"small PNG", engine::ImageCodec::EncodePng(Picture(200, 146)), 200, 146},
        {"JPEG", engine::ImageCodec::EncodeJpeg(Picture(300, 200), 90), 300, 200},
        {"large PNG scaled", engine::ImageCodec::EncodePng(wide), 512, 341},
        {"large JPEG scaled", engine::ImageCodec::EncodeJpeg(wide, 90), 512, 341},
        // A few kilobytes that would decode to 134 MB: refused before decoding.
        {"huge PNG", engine::ImageCodec::EncodePng(engine::Image(5792, 5792)), 0, 0},
        {"not a picture", {'G', 'I', 'F', '8', '9', 'a'}, 0, 0},
    };
    for (const Case& c : cases) {
        HeldOrder order;
        LogCapture log;
        order.Status(kFinished);
        order.PriceAndThumbnail(kPrice, c.bytes);
        const engine::ui::Sprite& shown = order.rig.panel.thumbnail;
        if (c.width == 0) {
            EXPECT_FALSE(shown) << c.name;
            EXPECT_TRUE(log.Has("The thumbnail is not a picture")) << c.name << "\n" << log.All();
        } else {
            ASSERT_TRUE(shown) << c.name << "\n" << log.All();
            EXPECT_EQ(shown.texture->width, c.width) << c.name;
            EXPECT_EQ(shown.texture->height, c.height) << c.name;
        }
        // Holds for the refused pictures too: the price does not depend on the thumbnail.
        EXPECT_EQ(order.rig.panel.priceText, "51.99 EUR") << c.name;
    }
}

TEST(NetworkCall, SizesThatAreNegativeOrNotFiniteShowAsAnError) {
    struct Case {
        const char* parameter;
        float scale;
        const char* label;
    };
    // 1e300 is valid JSON but beyond the largest float, about 3.4e38. 3e7 is finite and still
    // refused as too large. In the last row the sizes are fine and only the product overflows: 52
    // * 3e37 is about 1.6e39.
    for (const Case& c : std::vector<Case>{{R"({"w": 52, "d": 31, "h": 40})", 1.0f, "5.2cm x3.1cm x4cm"},
                                           {R"({"w": -52, "d": 31, "h": 40})", 1.0f, "Size unknown"},
                                           {R"({"w": 52, "d": 31, "h": -0.1})", 1.0f, "Size unknown"},
                                           {R"({"w": 1e300, "d": 31, "h": 40})", 1.0f, "Size unknown"},
                                           {R"({"w": 3e7, "d": 31, "h": 40})", 1.0f, "Size unknown"},
                                           {R"({"w": 52, "d": 31, "h": 40})", 3e37f, "Size unknown"}}) {
        HeldOrder order;
        LogCapture log;
        order.Status(std::string(R"({"status": "finished", "thumbnail_url": "/t.png", "parameter": )") +
                     c.parameter + "}");
        // At scale 1 the label comes from the status answer alone; otherwise SetScale has to write
        // it again from the sizes already received.
        if (c.scale != 1.0f) order.rig.call->SetScale(c.scale);
        EXPECT_EQ(order.rig.panel.sizeText, c.label) << c.parameter << " at " << c.scale;
        // Compares two truth values: the log line must appear with "Size unknown" and must be
        // absent when a proper size is shown.
        EXPECT_EQ(log.Has("which is no size"), std::string(c.label) == "Size unknown") << log.All();
    }
}

TEST(NetworkCall, APriceTooLongForItsLabelIsNotShown) {
    // Besides the 200 digits, an amount with a line break and an empty one are refused as well.
    for (const std::string& amount : {std::string(200, '9'), std::string("12.50\nEUR"), std::string("")}) {
        HeldOrder order;
        LogCapture log;
        order.rig.panel.priceText = "earlier";
        order.Status(kFinished);
        // Built by the library so that the line break is escaped. Pasted in raw it would make the
        // JSON itself invalid, and the answer would fail before its amount was looked at.
        nlohmann::json price = {{"results", {{{"price", {{"incl_tax", amount}, {"currency", "EUR"}}}}}}};
        order.PriceAndThumbnail(price.dump(), engine::ImageCodec::EncodePng(Picture(20, 20)));
        EXPECT_EQ(order.rig.panel.priceText, "earlier") << amount;
        EXPECT_TRUE(log.Has("Price request failed")) << log.All();
    }
}

TEST(NetworkCall, ANewUploadRestartsTheChainAndTheEarlierAnswersChangeNothing) {
    OrderRig rig({}, false);
    auto held = std::make_shared<HeldTransport>();
    rig.call->SetTransport(held);
    rig.Upload(BoxStl(10, 10, 10));
    rig.Upload(BoxStl(20, 20, 20));
    ASSERT_EQ(held->count(), 2u);
    EXPECT_TRUE(held->request(0).cancel->load());  // the first upload is called off
    EXPECT_FALSE(held->request(1).cancel->load());

    held->Answer(1, {200, R"({"uuid": "second-upload"})", ""});
    rig.RunFor(0.5f);
    // The cancel flag is only a request to stop, and the held transport answers regardless. The
    // app itself must therefore recognise that this answer belongs to an upload that has been
    // replaced.
    held->Answer(0, {200, R"({"uuid": "first-upload"})", ""});
    rig.RunFor(0.5f);
    EXPECT_EQ(rig.call->UniqueUserID, "second-upload");
    ASSERT_EQ(held->count(), 3u);  // only the second chain polls
    EXPECT_NE(held->request(2).url.find("/v1/uploads/second-upload"), std::string::npos);

    // A late failure of the first chain shows nothing either.
    rig.Upload(BoxStl(30, 30, 30));
    // Request 2 is the poll for "second-upload", which the third upload has just replaced. Were it
    // still current, the 500 would raise an alert.
    held->Answer(2, {500, "", ""});
    rig.RunFor(2.0f);
    EXPECT_TRUE(rig.panel.alerts.empty());
}

TEST(NetworkCall, APriceForAScaleNoLongerOnShowIsDropped) {
    OrderRig rig({}, false);
    auto held = std::make_shared<HeldTransport>();
    rig.call->SetTransport(held);
    rig.Upload(BoxStl(10, 10, 10));
    held->Answer(0, {200, R"({"uuid": "u1"})", ""});
    rig.RunFor(0.25f);
    held->Answer(
        1, {200,
            R"({"status": "finished", "thumbnail_url": "/t.png", "parameter": {"w": 10, "d": 10, "h": 10}})",
            ""});
    rig.RunFor(0.25f);
    ASSERT_EQ(held->count(), 4u);  // upload, poll, price at 1, thumbnail
    rig.call->SetScale(2.0f);
    // No frame has run since SetScale, so the price request for the new scale goes out within the
    // call, while the one for scale 1 is still open.
    ASSERT_EQ(held->count(), 5u);
    const std::string price = R"({"results": [{"price": {"incl_tax": "PRICE", "currency": "EUR"}}]})";
    held->Answer(4, {200, std::regex_replace(price, std::regex("PRICE"), "80.00"), ""});
    rig.RunFor(0.25f);
    // The older price arrives last on purpose: an app that simply showed the latest answer would
    // end on 10.00 with the model at scale 2.
    held->Answer(2, {200, std::regex_replace(price, std::regex("PRICE"), "10.00"), ""});
    held->Answer(3, {404, "", ""});
    rig.RunFor(0.25f);
    EXPECT_EQ(rig.panel.priceText, "80.00 EUR");
}

TEST(NetworkCall, TheKeyIsNeverLoggedShownOrSentOutsideTheAuthorizationHeader) {
    const std::string key = OrderRig::kKey;
    std::vector<std::string> seen;
    // One order that succeeds and one failure each at the upload, the status and the price,
    // because each writes different messages in which the key could turn up.
    for (const printservice::Options& options :
         {Processing(1), WithFault(Step::Upload, Fault::ServerError), WithFault(Step::Status, Fault::Garbage),
          WithFault(Step::Price, Fault::WrongTypes)}) {
        OrderRig rig(options);
        LogCapture log;
        rig.Upload(BoxStl(10, 10, 10));
        // The result is not checked: with the status fault the order never ends, and the run stops
        // at its limit of five seconds.
        rig.RunOrder(5.0f);
        platform::SetRevealSharedFiles(false);
        rig.call->CreateBasketUrl();
        platform::SetRevealSharedFiles(std::nullopt);
        seen.insert(seen.end(), log.lines.begin(), log.lines.end());
        seen.insert(seen.end(), rig.panel.alerts.begin(), rig.panel.alerts.end());
        seen.insert(seen.end(), rig.panel.calls.begin(), rig.panel.calls.end());
        // The basket address counts as well, since it is opened outside the app.
        seen.push_back(rig.panel.sizeText + rig.panel.priceText + rig.call->BasketUrl());
        for (const auto& sent : rig.transport->sent) {
            seen.push_back(sent.request.url);
            for (const auto& [name, value] : sent.request.headers)
                if (name == "Authorization")
                    EXPECT_EQ(value, "ApiKey " + key);
                else
                    seen.push_back(name + ": " + value);
        }
    }
    // Checked after all four orders; a failure prints the text that contained the key.
    for (const std::string& text : seen) EXPECT_EQ(text.find(key), std::string::npos) << text;
}

}  // namespace
}  // namespace app::test
