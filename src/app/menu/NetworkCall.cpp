/*
 * Takes one print order from an STL file to a basket page through a row of coroutines. UploadFile
 * starts UploadRoutine, which obtains the order's id and hands over to StatusRoutine; once the
 * service reports "finished", Finished opens the order panel and starts the price and thumbnail
 * routines. The routines share the component's fields, so each compares its chain number with
 * chain_ after a wait, before it writes to them. The slider enters later through SetScale, which
 * starts only another price request. Upload and polling failures reach the user as an alert, while
 * price and thumbnail failures are only logged.
 */
#include "app/menu/NetworkCall.h"

#include <charconv>
#include <exception>

#include "app/localisation/Language.h"
#include "app/menu/PrintPanel.h"
#include "app/shell/SceneServices.h"
#include "app/shell/ScopedCount.h"
#include "engine/ImageCodec.h"
#include "engine/ImageScale.h"
#include "engine/Job.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Slider.h"
#include "formats/Files.h"
#include "platform/OpenUrl.h"
#include "print/PriceLabel.h"
#include "print/PrintRequests.h"
#include "print/SizeLabel.h"

namespace {

constexpr const char* kNetworkErrorTitle = "Network error";
constexpr const char* kNetworkErrorText = "Something went wrong. Make sure you have an internet connection";
constexpr const char* kSizeUnknownText = "Size unknown";

// The scene's string, or the English text where no table is loaded (the command line).
std::string Text(const char* key, const char* english) {
    if (const Language* language = Language::Current()) {
        const std::string text = language->GetString(key);
        // A key whose text is empty counts as missing, so the English text is used then too.
        if (!text.empty()) return text;
    }
    return english;
}

// The upload's announced file name: the creation's name without control characters (they would break
// the part's header), "New Creation" when there is none.
std::string UploadFileName(const std::string& title) {
    std::string name;
    // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 letters, would
    // be negative, fall below 0x20 and turn into underscores. A name "A", line feed, "B" becomes
    // "A_B".
    for (const char c : title) name += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '_' : c;
    return name.empty() ? "New Creation" : name;
}

// A measurement as the service sent it, for the log ("inf" and "nan" included).
std::string Number(double value) {
    char text[32];
    // to_chars writes no terminating zero, so the string is built up to end.ptr. The shortest form
    // of a double fits well within 32 characters.
    const auto end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

// The thumbnail as the panel shows it: pictures larger than kThumbnailDecodeLimits are refused before
// decoding, the rest made no larger than kThumbnailSide on a side. Runs on a work thread.
std::shared_ptr<const engine::Image> DecodeThumbnail(const std::string& body) {
    // Only a view of the body, which must stay alive until decoding ends.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(body.data()), body.size());
    const engine::Image decoded =
        engine::ImageCodec::DecodePicture(bytes, NetworkCall::kThumbnailDecodeLimits);
    return std::make_shared<const engine::Image>(
        engine::ScaledToFit(decoded, NetworkCall::kThumbnailSide, NetworkCall::kThumbnailSide));
}

// A request of the price or thumbnail routine counts for as long as it is out.
using PendingRequest = app::ScopedCount;

}  // namespace

void NetworkCall::Awake() {
    // Language and transport are filled in only when still unset, so values given before the
    // component wakes are kept.
    if (systemLanguage.empty()) systemLanguage = Language::SystemLanguage();
    if (!transport_) transport_ = print::PlatformTransport();
}

// Loads at most once successfully. A failure leaves settings_ empty, so the next upload tries
// again.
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
    // Each request carries the current chain's token, so setting that one flag cancels all
    // requests the chain still has out.
    request.cancel = cancel_;
    return transport_->Send(std::move(request));
}

void NetworkCall::UploadFile(const std::string& path) {
    // The old flag is set before it is replaced, because earlier requests hold that token. A fresh
    // one is needed as the old stays true and would cancel the new upload as well.
    if (cancel_) cancel_->store(true);
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    // From here on, routines of the earlier chain find themselves stale when they resume, even if
    // their answer arrived before the cancel took effect.
    const uint64_t chain = ++chain_;
    // An empty id marks that there is nothing to price or order yet: PriceRoutine ends at once and
    // BasketUrl returns "" until the new upload is accepted.
    UniqueUserID.clear();
    uploadInfo = {};
    results = {};
    stage_ = Stage::Uploading;
    std::vector<uint8_t> stl;
    try {
        // The file is read here, before any routine starts, so a failure is reported directly. By
        // then the previous order has already been dropped.
        stl = formats::ReadFile(path);
    } catch (const std::exception& error) {
        ReportNetworkError(std::string("Cannot read the print file: ") + error.what(), true);
        return;
    }
    engine::StartRoutine(*this, UploadRoutine(std::move(stl), chain));
}

engine::Routine NetworkCall::UploadRoutine(std::vector<uint8_t> stl, uint64_t chain) {
    CreationTitle = panel_ ? panel_->CreationText() : "";
    // Must come before the first use of *settings_; the later routines of the chain rely on it
    // having succeeded.
    if (!HaveSettings()) co_return;
    const print::HttpResponse answer =
        co_await Send(print::UploadRequest(*settings_, UploadFileName(CreationTitle), std::move(stl)));
    // Tested before the answer is looked at, so a cancelled upload doesn't raise an error alert
    // over the newer order.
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
    // A readable answer may still lack a proper id. It is checked before it becomes UniqueUserID,
    // since the status, price and basket requests are built from it.
    if (!print::IsUploadId(post.uuid)) {
        ReportNetworkError("Upload failed: the answer has no usable \"uuid\"", true);
        co_return;
    }
    UniqueUserID = post.uuid;
    stage_ = Stage::Analysing;
    engine::StartRoutine(*this, StatusRoutine(chain));
}

engine::Routine NetworkCall::StatusRoutine(uint64_t chain) {
    // UploadFile emptied the status, so a new chain always polls at least once.
    while (uploadInfo.status != "finished") {
        const print::HttpResponse answer = co_await Send(print::StatusRequest(*settings_, UniqueUserID));
        if (Stale(chain)) co_return;
        // The outcome is carried out of the try block in info and problem, because C++ doesn't
        // allow co_await inside a catch handler and the retry has to wait.
        std::optional<print::UploadInfo> info;
        std::string problem = answer.Failure();
        if (answer.Succeeded()) {
            try {
                info = print::ReadUploadInfo(answer.body);
            } catch (const print::PrintRecordError& error) {
                problem = error.what();
            }
        }
        // A failed poll doesn't end the order: the stage stays Analysing and the same request goes
        // out again a second later, with no limit on the number of tries.
        if (!info) {
            ReportNetworkError("Status request failed: " + problem, false);
            co_await engine::WaitSeconds(1.0f);
            // A new upload may also start during the pause, so the chain is checked after the wait
            // as well as after the answer.
            if (Stale(chain)) co_return;
            continue;
        }
        uploadInfo = std::move(*info);
        engine::Log::Info("STATUS: " + uploadInfo.status);
        if (uploadInfo.status == "error") {
            stage_ = Stage::Failed;
            co_return;
        }
        // Leaves at once, without the one-second pause that other states get.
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
        // False means "closed now", so this opens the order panel.
        panel_->ToggleOrderPrintMenu(false);
    }
    ThumbnailImageUrl = settings_->baseAddress + uploadInfo.thumbnail_url;
    // Has to be set before SetSize, which works out the label from these measurements.
    modelDimesions = {uploadInfo.parameter.w, uploadInfo.parameter.d, uploadInfo.parameter.h};
    if (panel_) panel_->SetSliderValue(10.0f);
    SetSize(1.0f);
    uploadInfo.status.clear();  // a later upload polls again
    // The path is passed by value, so the routine keeps its own copy when a later upload resets
    // uploadInfo.
    engine::StartRoutine(*this, ThumbnailRoutine(chain, uploadInfo.thumbnail_url));
}

engine::Routine NetworkCall::PriceRoutine(uint64_t chain) {
    // The slider can be moved before anything was uploaded; there is nothing to price then.
    if (!settings_ || UniqueUserID.empty()) co_return;
    // The scale is copied before the wait, since the slider may change Scale while the request is
    // out; the copy is compared again when the answer is in.
    const float scale = Scale;
    const std::string currency = print::CurrencyFor(systemLanguage);
    print::HttpResponse answer;
    {
        // The inner scope ends the count as soon as the answer is in, on every path that follows.
        const PendingRequest pending(pendingPrices_);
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
    const std::optional<std::string> label = print::PriceLabel(priced.results.front().price);
    if (!label) {
        engine::Log::Error(
            "Price request failed: the first result has no price with tax and currency that fits "
            "a label of " +
            std::to_string(print::kMaxPriceLabelCharacters) + " characters");
        co_return;
    }
    // If the slider goes from 10 to 15, requests for 1.0 and 1.5 may both be out. The answer for
    // 1.0 finds Scale at 1.5 and is dropped, whichever comes first. Exact comparison works because
    // scale is a plain copy of Scale.
    if (scale != Scale) {
        engine::Log::Info("A price for scale " + print::QueryNumber(scale) + " came after the scale changed");
        co_return;
    }
    // Stored only after all the checks, so results and the price label change together.
    results = std::move(priced);
    if (panel_) panel_->SetPriceText(*label);
}

engine::Routine NetworkCall::ThumbnailRoutine(uint64_t chain, std::string path) {
    print::HttpRequest request;
    try {
        // Building the request can throw for a path it refuses, so this is caught before anything
        // is counted or sent.
        request = print::ThumbnailRequest(*settings_, path);
    } catch (const print::PrintRecordError& error) {
        engine::Log::Error(std::string("No thumbnail: ") + error.what());
        co_return;
    }
    // Out until the picture is shown or given up, its decoding included.
    const PendingRequest pending(pendingThumbnails_);
    print::HttpResponse answer = co_await Send(std::move(request));
    if (Stale(chain)) co_return;
    if (!answer.Succeeded()) {
        engine::Log::Error("Thumbnail request failed: " + answer.Failure());
        co_return;
    }
    // Decoded away from the frame, and kept no larger than the panel shows it.
    // A named job: the routine may be destroyed while it waits (the menu left), and the job then waits for
    // its work thread before it goes.
    const engine::Job<std::shared_ptr<const engine::Image>> decoding =
        engine::RunOnWorkThread([body = std::move(answer.body)] { return DecodeThumbnail(body); });
    std::shared_ptr<const engine::Image> picture;
    try {
        // Lives inside the try block, so the count goes down whether decoding succeeds or throws.
        const PendingRequest decodingCount(thumbnailsDecoding_);
        picture = co_await decoding;
    } catch (const engine::ImageCodecError& error) {
        engine::Log::Error(std::string("The thumbnail is not a picture: ") + error.what());
    }
    // Decoding took time too, so the order may have been replaced meanwhile; picture is null when
    // decoding failed.
    if (Stale(chain) || !picture) co_return;
    if (panel_) panel_->ShowThumbnail(engine::ui::Sprite(std::move(picture), "PrintThumbnail"));
}

void NetworkCall::GetNewPriceSlider(engine::ui::Slider& slider) {
    // The slider runs in tenths: 10 is scale 1, and 25 gives 2.5.
    SetScale(slider.value() / 10.0f);
}

void NetworkCall::SetScale(float scale) {
    // Scale comes first because the price routine and the basket address read it. The size label
    // changes at once, while the price follows when its answer arrives. Earlier price requests of
    // the same chain are not cancelled, only ignored if their scale no longer fits.
    Scale = scale;
    SetSize(Scale);
    engine::StartRoutine(*this, PriceRoutine(chain_));
}

// The argument is a scale such as 1.0, already divided by 10. It affects the label only; Scale is
// left as it is.
void NetworkCall::SetSize(float sliderValue) {
    const std::optional<std::string> label = print::SizeLabel(modelDimesions, sliderValue);
    if (!label)
        engine::Log::Error("The print service measured the model as " + Number(modelDimesions.width) + " x " +
                           Number(modelDimesions.depth) + " x " + Number(modelDimesions.height) +
                           " mm, which is no size");
    if (panel_) panel_->SetSizeText(label ? *label : Text("order_size_unknown", kSizeUnknownText));
}

std::string NetworkCall::BasketUrl() const {
    // UniqueUserID is also empty while an upload is running and after one that failed, so an
    // earlier order's basket can't be opened then.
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
    // Set before the panel test, so a caller without a panel can still see from stage() that the
    // order ended.
    if (endsOrder) stage_ = Stage::Failed;
    if (!panel_) return;
    panel_->ToggleDismissButton(endsOrder);
    panel_->HideLoadingCogs();
    panel_->TogglePrintMenu(true);
    // The alert shows a general message; the exact reason goes only to the log.
    panel_->ShowAlert(Text("network_error_title", kNetworkErrorTitle),
                      Text("network_error_text", kNetworkErrorText));
}
