#include "app/menu/NetworkCall.h"

#include <exception>

#include "app/localisation/Language.h"
#include "app/menu/PrintPanel.h"
#include "app/shell/SceneServices.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Slider.h"
#include "formats/Files.h"
#include "platform/OpenUrl.h"
#include "print/PrintRequests.h"
#include "print/SizeLabel.h"

namespace {

constexpr const char* kNetworkErrorTitle = "Network error";
constexpr const char* kNetworkErrorText = "Something went wrong. Make sure you have an internet connection";

// The scene's string, or the English text where no table is loaded (the command line).
std::string Text(const char* key, const char* english) {
    if (const Language* language = Language::Current()) {
        const std::string text = language->GetString(key);
        if (!text.empty()) return text;
    }
    return english;
}

// The upload's announced file name: the creation's name without control characters (they would break
// the part's header), "New Creation" when there is none.
std::string UploadFileName(const std::string& title) {
    std::string name;
    for (const char c : title) name += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '_' : c;
    return name.empty() ? "New Creation" : name;
}

// Counts a request of the price or thumbnail routine for as long as it is out.
class PendingRequest {
  public:
    explicit PendingRequest(int& count) : count_(count) { ++count_; }
    ~PendingRequest() { --count_; }
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;

  private:
    int& count_;
};

}  // namespace

void NetworkCall::Awake() {
    if (systemLanguage.empty()) systemLanguage = Language::SystemLanguage();
    if (!transport_) transport_ = print::PlatformTransport();
}

bool NetworkCall::HaveSettings() {
    if (settings_) return true;
    try {
        settings_ = print::LoadPrintServiceSettings();
        return true;
    } catch (const print::PrintSettingsError& error) {
        ReportNetworkError(std::string("The print service is not set up: ") + error.what(), true);
        return false;
    }
}

void NetworkCall::Start() {
    // The scene's order panel (the menu) unless one was given.
    if (!panel_) panel_ = gameObject().scene().FindObjectOfType<PrintPanel>();
}

void NetworkCall::OnDestroy() {
    // The routines end with the component; their requests need not run to their timeouts.
    if (cancel_) cancel_->store(true);
}

void NetworkCall::SetSettings(print::PrintServiceSettings settings) {
    settings_ = std::move(settings);
}

engine::Job<print::HttpResponse> NetworkCall::Send(print::HttpRequest request) {
    request.cancel = cancel_;
    return transport_->Send(std::move(request));
}

void NetworkCall::UploadFile(const std::string& path) {
    if (cancel_) cancel_->store(true);
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    const uint64_t chain = ++chain_;
    UniqueUserID.clear();
    uploadInfo = {};
    results = {};
    stage_ = Stage::Uploading;
    std::vector<uint8_t> stl;
    try {
        stl = formats::ReadFile(path);
    } catch (const std::exception& error) {
        ReportNetworkError(std::string("Cannot read the print file: ") + error.what(), true);
        return;
    }
    engine::StartRoutine(*this, UploadRoutine(std::move(stl), chain));
}

engine::Routine NetworkCall::UploadRoutine(std::vector<uint8_t> stl, uint64_t chain) {
    CreationTitle = panel_ ? panel_->CreationText() : "";
    if (!HaveSettings()) co_return;
    const print::HttpResponse answer =
        co_await Send(print::UploadRequest(*settings_, UploadFileName(CreationTitle), std::move(stl)));
    if (Stale(chain)) co_return;
    if (!answer.Succeeded()) {
        ReportNetworkError("Upload failed: " + answer.Failure(), true);
        co_return;
    }
    try {
        post = print::ReadFarrowby(answer.body);
    } catch (const print::PrintRecordError& error) {
        ReportNetworkError(std::string("Upload failed: ") + error.what(), true);
        co_return;
    }
    if (!print::IsUploadId(post.uuid)) {
        ReportNetworkError("Upload failed: the answer has no usable \"uuid\"", true);
        co_return;
    }
    UniqueUserID = post.uuid;
    stage_ = Stage::Analysing;
    engine::StartRoutine(*this, StatusRoutine(chain));
}

engine::Routine NetworkCall::StatusRoutine(uint64_t chain) {
    while (uploadInfo.status != "finished") {
        const print::HttpResponse answer = co_await Send(print::StatusRequest(*settings_, UniqueUserID));
        if (Stale(chain)) co_return;
        std::optional<print::UploadInfo> info;
        std::string problem = answer.Failure();
        if (answer.Succeeded()) {
            try {
                info = print::ReadUploadInfo(answer.body);
            } catch (const print::PrintRecordError& error) {
                problem = error.what();
            }
        }
        if (!info) {
            ReportNetworkError("Status request failed: " + problem, false);
            co_await engine::WaitSeconds(1.0f);
            if (Stale(chain)) co_return;
            continue;
        }
        uploadInfo = std::move(*info);
        engine::Log::Info("STATUS: " + uploadInfo.status);
        if (uploadInfo.status == "error") {
            stage_ = Stage::Failed;
            co_return;
        }
        if (uploadInfo.status == "finished") break;
        co_await engine::WaitSeconds(1.0f);
        if (Stale(chain)) co_return;
    }
    Finished();
}

void NetworkCall::Finished() {
    const uint64_t chain = chain_;
    stage_ = Stage::Finished;
    // The slider goes back to 10, which stands for scale 1; the first price is asked at that scale so
    // that it matches the size label.
    Scale = 1.0f;
    engine::StartRoutine(*this, PriceRoutine(chain));
    if (panel_) {
        panel_->HideLoadingCogs();
        panel_->ToggleOrderPrintMenu(false);
    }
    ThumbnailImageUrl = settings_->baseAddress + uploadInfo.thumbnail_url;
    modelDimesions = {uploadInfo.parameter.w, uploadInfo.parameter.d, uploadInfo.parameter.h};
    if (panel_) panel_->SetSliderValue(10.0f);
    SetSize(1.0f);
    uploadInfo.status.clear();  // a later upload polls again
    engine::StartRoutine(*this, ThumbnailRoutine(chain, uploadInfo.thumbnail_url));
}

engine::Routine NetworkCall::PriceRoutine(uint64_t chain) {
    if (!settings_ || UniqueUserID.empty()) co_return;
    const float scale = Scale;
    const std::string currency = print::CurrencyFor(systemLanguage);
    print::HttpResponse answer;
    {
        const PendingRequest pending(pending_);
        answer = co_await Send(print::PriceRequest(*settings_, UniqueUserID, scale, currency));
    }
    if (Stale(chain)) co_return;
    if (!answer.Succeeded()) {
        engine::Log::Error("Price request failed: " + answer.Failure());
        co_return;
    }
    print::Results priced;
    try {
        priced = print::ReadResults(answer.body);
    } catch (const print::PrintRecordError& error) {
        engine::Log::Error(std::string("Price request failed: ") + error.what());
        co_return;
    }
    if (priced.results.empty()) {
        engine::Log::Error("Price request failed: the answer lists no results");
        co_return;
    }
    const print::Price& price = priced.results.front().price;
    if (price.incl_tax.empty() || price.currency.empty()) {
        engine::Log::Error("Price request failed: the first result has no price with tax and currency");
        co_return;
    }
    if (scale != Scale) {
        engine::Log::Info("A price for scale " + print::QueryNumber(scale) + " came after the scale changed");
        co_return;
    }
    results = std::move(priced);
    if (panel_) panel_->SetPriceText(price.incl_tax + " " + price.currency);
}

engine::Routine NetworkCall::ThumbnailRoutine(uint64_t chain, std::string path) {
    print::HttpRequest request;
    try {
        request = print::ThumbnailRequest(*settings_, path);
    } catch (const print::PrintRecordError& error) {
        engine::Log::Error(std::string("No thumbnail: ") + error.what());
        co_return;
    }
    print::HttpResponse answer;
    {
        const PendingRequest pending(pending_);
        answer = co_await Send(std::move(request));
    }
    if (Stale(chain)) co_return;
    if (!answer.Succeeded()) {
        engine::Log::Error("Thumbnail request failed: " + answer.Failure());
        co_return;
    }
    try {
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(answer.body.data()),
                                             answer.body.size());
        auto picture = std::make_shared<const engine::Image>(engine::ImageCodec::DecodePng(bytes));
        if (panel_) panel_->ShowThumbnail(engine::ui::Sprite(std::move(picture), "PrintThumbnail"));
    } catch (const engine::ImageCodecError& error) {
        engine::Log::Error(std::string("The thumbnail is not a picture: ") + error.what());
    }
}

void NetworkCall::GetNewPriceSlider(engine::ui::Slider& slider) {
    SetScale(slider.value() / 10.0f);
}

void NetworkCall::SetScale(float scale) {
    Scale = scale;
    SetSize(Scale);
    engine::StartRoutine(*this, PriceRoutine(chain_));
}

void NetworkCall::SetSize(float sliderValue) {
    if (panel_) panel_->SetSizeText(print::SizeLabel(modelDimesions, sliderValue));
}

std::string NetworkCall::BasketUrl() const {
    if (!settings_ || UniqueUserID.empty()) return {};
    return print::BasketUrl(*settings_, UniqueUserID, Scale);
}

void NetworkCall::CreateBasketUrl() {
    const std::string url = BasketUrl();
    if (url.empty()) {
        engine::Log::Warning("No basket to open: nothing was uploaded yet");
        return;
    }
    platform::OpenURL(url);
}

void NetworkCall::ReportNetworkError(const std::string& reason, bool endsOrder) {
    engine::Log::Error(reason);
    if (endsOrder) stage_ = Stage::Failed;
    if (!panel_) return;
    panel_->ToggleDismissButton(endsOrder);
    panel_->HideLoadingCogs();
    panel_->TogglePrintMenu(true);
    panel_->ShowAlert(Text("network_error_title", kNetworkErrorTitle),
                      Text("network_error_text", kNetworkErrorText));
}
