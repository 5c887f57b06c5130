#pragma once
// Helpers of the print-order tests: a box-shaped STL, a fake order panel that records what the client
// did to it, transports that record or hold requests, and a rig that runs NetworkCall in a scene of its
// own against the in-process stand-in service.
//
// Frame time is the rig's: while a request is out the frames take no time, otherwise each takes a
// quarter second. So a wait of one second always spans four frames, and what the tests assert about time
// never depends on how fast the machine answers.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "PrintService.h"
#include "app/menu/NetworkCall.h"
#include "app/menu/PrintPanel.h"
#include "engine/Scene.h"
#include "print/Http.h"
#include "support/TempFolder.h"

namespace app::test {

// A closed binary STL box from (0, 0, 0) to (w, d, h) millimetres: 12 facets.
std::vector<uint8_t> BoxStl(float w, float d, float h);

class FakePanel : public PrintPanel {
  public:
    std::string CreationText() const override { return creationText; }
    void ToggleDismissButton(bool Open) override {
        calls.push_back(std::string("ToggleDismissButton(") + Flag(Open));
    }
    void HideLoadingCogs() override { calls.push_back("HideLoadingCogs()"); }
    void TogglePrintMenu(bool Open) override {
        calls.push_back(std::string("TogglePrintMenu(") + Flag(Open));
    }
    void ToggleOrderPrintMenu(bool Open) override {
        calls.push_back(std::string("ToggleOrderPrintMenu(") + Flag(Open));
    }
    void ShowAlert(const std::string& title, const std::string& details) override {
        alerts.push_back(title + ": " + details);
    }
    void SetSizeText(const std::string& text) override { sizeText = text; }
    void SetPriceText(const std::string& text) override {
        priceText = text;
        ++priceChanges;
    }
    void SetSliderValue(float value) override { sliderValue = value; }
    void ShowThumbnail(const engine::ui::Sprite& sprite) override { thumbnail = sprite; }

    int Count(const std::string& call) const;

    std::string creationText = "Castle";
    std::vector<std::string> calls;
    std::vector<std::string> alerts;
    std::string sizeText, priceText;
    int priceChanges = 0;
    std::optional<float> sliderValue;
    engine::ui::Sprite thumbnail;

  private:
    static const char* Flag(bool open) { return open ? "true)" : "false)"; }
};

// Sends with libcurl like the app and keeps every request with the frame time at which it was sent.
class RecordingTransport : public print::HttpTransport {
  public:
    struct Sent {
        print::HttpRequest request;
        float time;
    };
    engine::Job<print::HttpResponse> Send(print::HttpRequest request) override;
    // Requests whose answer has not come yet.
    int outstanding() const;

    std::vector<Sent> sent;

  private:
    std::vector<engine::Job<print::HttpResponse>> jobs_;
};

// Answers with what the test says, when it says: each request waits until Answer is called for it.
class HeldTransport : public print::HttpTransport {
  public:
    engine::Job<print::HttpResponse> Send(print::HttpRequest request) override;
    size_t count() const { return held_.size(); }
    const print::HttpRequest& request(size_t i) const { return held_.at(i).request; }
    void Answer(size_t i, print::HttpResponse response);

  private:
    struct Held {
        print::HttpRequest request;
        std::promise<print::HttpResponse> answer;
    };
    std::vector<Held> held_;
};

class OrderRig {
  public:
    static constexpr const char* kKey = "rig-secret-key-4711";

    // Starts the stand-in with these options (unless `withService` is false) and a NetworkCall pointed at
    // it with kKey.
    explicit OrderRig(printservice::Options options = {}, bool withService = true);
    ~OrderRig();

    // Frames until `done` holds (true) or `seconds` of frame time passed (false). A frame after one that
    // sent a request waits for the answer and takes no time, so answers are taken at the time they were
    // asked for.
    bool RunUntil(const std::function<bool()>& done, float seconds = 60.0f);
    void RunFor(float seconds);
    // Frames of no time until every request sent has been answered and the answer taken.
    void Settle();
    // Runs until the order has finished and its price and thumbnail requests are answered, or failed.
    bool RunOrder(float seconds = 60.0f);

    // Writes the STL into the rig's folder and uploads it.
    void Upload(const std::vector<uint8_t>& stl);

    std::vector<printservice::ReceivedRequest> Received(const std::string& pathStart) const;
    std::vector<RecordingTransport::Sent> SentTo(const std::string& pathPart) const;
    std::string base() const;

    test_support::TempFolder folder;
    std::unique_ptr<printservice::PrintService> service;
    int port = 0;
    engine::Scene scene{"PrintTest"};
    NetworkCall* call = nullptr;
    FakePanel panel;
    std::shared_ptr<RecordingTransport> transport;

  private:
    // Runs one frame: of no time (after waiting for the answers) when a request went out since the last
    // frame or is still out, else of a quarter second. False when the answers took too long.
    bool Frame();
    size_t sentBeforeLastFrame_ = 0;
};

}  // namespace app::test
