#pragma once
// The print-order client of the menu scene: sends the creation's print STL to the print partner's
// service, polls once a second while the service analyses it, then shows the thumbnail, size and price
// on the order panel (a size the service measured as negative or not finite reads "Size unknown", a
// price too long for its label is not shown); the size slider asks for a new price, the order button opens
// the partner's basket page in the system browser.
//
// Each step is a routine on the main thread that waits for its request on a work thread (Http.h), so no
// frame waits for the network. One order at a time: UploadFile starts a new chain (upload, status
// polling, price, thumbnail) and cancels the requests of the previous one; an answer that belongs to an
// earlier chain changes nothing. A price answer for a scale other than the one on show is dropped, so the
// price always matches the size label.
//
// Settings (the service's address and key) come from LoadPrintServiceSettings at the first upload unless
// set before; when they are missing or refused the reason is logged and the upload fails as a network
// error does.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ImageCodec.h"
#include "engine/Routine.h"
#include "print/Http.h"
#include "print/PrintRecords.h"
#include "print/PrintServiceSettings.h"

class PrintPanel;

namespace engine::ui {
class Slider;
}

class NetworkCall : public engine::Component {
  public:
    // The thumbnail: a PNG or JPEG of at most 2048 pixels a side is decoded (larger ones are refused
    // before any pixel memory is taken), on a work thread, then kept at most kThumbnailSide pixels a side,
    // more than the order panel shows it at on any screen.
    static constexpr engine::ImageCodec::DecodeLimits kThumbnailDecodeLimits{2048, int64_t{2048} * 2048};
    static constexpr int kThumbnailSide = 512;

    // Where an order stands, for callers that wait for it (`cubeharbor print`).
    enum class Stage { Idle, Uploading, Analysing, Finished, Failed };

    std::string UniqueUserID;
    std::string ThumbnailImageUrl;
    float Scale = 1.0f;
    std::string CreationTitle;
    print::Farrowby post;
    print::UploadInfo uploadInfo;
    print::Results results;
    print::ModelDimesions modelDimesions;

    // The system language, which picks the currency; Language::SystemLanguage() when the component wakes.
    std::string systemLanguage;

    void Awake() override;
    // Takes the scene's menu (Utilities::Menu) as its panel when it is one and none was set.
    void Start() override;
    void OnDestroy() override;

    void SetPanel(PrintPanel* panel) { panel_ = panel; }
    void SetSettings(print::PrintServiceSettings settings);
    void SetTransport(std::shared_ptr<print::HttpTransport> transport) { transport_ = std::move(transport); }

    // Reads the whole file and starts the upload routine with its bytes.
    void UploadFile(const std::string& path);
    // The size slider's change handler: Scale = value / 10, the size label, then a new price.
    void GetNewPriceSlider(engine::ui::Slider& slider);
    void SetScale(float scale);
    // The size label at that slider value (see print::SizeLabel).
    void SetSize(float sliderValue);
    // The order button: opens BasketUrl() in the system browser (logged; nothing before an upload).
    void CreateBasketUrl();
    // The basket page for the last upload at the current Scale; "" before an upload.
    std::string BasketUrl() const;

    Stage stage() const { return stage_; }
    // Price requests still waiting for their answer, and thumbnails not yet shown or given up (their
    // request or their decoding still under way).
    int pendingPrices() const { return pendingPrices_; }
    int pendingThumbnails() const { return pendingThumbnails_; }
    int pendingRequests() const { return pendingPrices_ + pendingThumbnails_; }
    // Thumbnails being decoded on their work thread just now.
    int thumbnailsDecoding() const { return thumbnailsDecoding_; }

  private:
    engine::Routine UploadRoutine(std::vector<uint8_t> stl, uint64_t chain);
    engine::Routine StatusRoutine(uint64_t chain);
    engine::Routine PriceRoutine(uint64_t chain);
    engine::Routine ThumbnailRoutine(uint64_t chain, std::string path);

    // Loads the settings when none are set; a failure is reported as a failed upload.
    bool HaveSettings();
    bool Stale(uint64_t chain) const { return chain != chain_; }
    engine::Job<print::HttpResponse> Send(print::HttpRequest request);
    // Logs the reason, puts the panels back and shows the network alert. A failed upload ends the order
    // and hides the dismiss button; a failed poll shows it and the polling goes on.
    void ReportNetworkError(const std::string& reason, bool endsOrder);
    void Finished();

    PrintPanel* panel_ = nullptr;
    std::optional<print::PrintServiceSettings> settings_;
    std::shared_ptr<print::HttpTransport> transport_;
    uint64_t chain_ = 0;
    print::CancelToken cancel_;
    Stage stage_ = Stage::Idle;
    int pendingPrices_ = 0;
    int pendingThumbnails_ = 0;
    int thumbnailsDecoding_ = 0;
};
