#include "PrintService.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <span>
#include <stdexcept>

#include "StlModel.h"
#include "Thumbnail.h"
#include "formats/XmlText.h"

namespace printservice {

namespace {

using Json = nlohmann::ordered_json;

// Both euro rates include tax: HandlePrice takes their sum as the price with tax and works the tax
// out of it.
constexpr double kEurPerCubicCentimetre = 0.45, kEurBase = 4.90, kSekPerEur = 11.5, kTax = 0.25;
// Sets the max_scale of a finished upload: a model whose longest side is 60 mm may grow 300 / 60 =
// 5 times.
constexpr double kLargestSideMillimetres = 300;

// What the service remembers of one uploaded file. Entries live in State::uploads and are read and
// changed under its mutex.
struct Upload {
    std::string name;
    std::optional<Measurements> size;  // empty: not an STL
    std::vector<uint8_t> thumbnail;
    // Status polls answered so far; faulted polls are not counted.
    int statusAnswers = 0;
};

// Two decimals with a point whatever the locale, so 12.5 becomes "12.50".
std::string Money(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return std::string(text, end.ptr);
}

// Builds a random version 4 UUID. The fixed 4 opens the third group, and 0x8000 over 14 random
// bits makes the fourth start with 8, 9, a or b. The generator is shared between server threads,
// hence its own lock.
std::string NewUuid() {
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}()};
    std::lock_guard lock(mutex);
    const uint64_t a = random(), b = random();
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>(a >> 16 & 0xffff), static_cast<unsigned>(a & 0xfff),
                  static_cast<unsigned>(0x8000 | (b >> 48 & 0x3fff)),
                  static_cast<unsigned long long>(b & 0xffffffffffffULL));
    return text;
}

void Answer(httplib::Response& response, int status, const Json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

}  // namespace

namespace {

// The one table of step names, used by both parsers below, so a new step is added here; their
// error texts list the names separately.
const std::map<std::string, Step>& Steps() {
    static const std::map<std::string, Step> steps{{"upload", Step::Upload},
                                                   {"status", Step::Status},
                                                   {"price", Step::Price},
                                                   {"thumbnail", Step::Thumbnail}};
    return steps;
}

}  // namespace

Step ParseStep(const std::string& text) {
    const auto step = Steps().find(text);
    if (step == Steps().end())
        throw std::invalid_argument("a step is upload, status, price or thumbnail, not \"" + text + "\"");
    return step->second;
}

// Splits at the first '=', so "price=500" gives Price and ServerError.
std::pair<Step, Fault> ParseFault(const std::string& text) {
    const std::map<std::string, Step>& steps = Steps();
    static const std::map<std::string, Fault> faults{{"500", Fault::ServerError},
                                                     {"garbage", Fault::Garbage},
                                                     {"wrong-types", Fault::WrongTypes},
                                                     {"missing-fields", Fault::MissingFields},
                                                     {"empty", Fault::Empty}};
    const size_t equals = text.find('=');
    const auto step = steps.find(text.substr(0, equals));
    // Without an '=' the step lookup sees the whole text and may succeed, so the missing kind has
    // to be refused here: plain "price" is an error.
    const auto fault = equals == std::string::npos ? faults.end() : faults.find(text.substr(equals + 1));
    if (step == steps.end() || fault == faults.end())
        throw std::invalid_argument(
            "a fault is STEP=KIND with STEP upload, status, price or thumbnail and KIND "
            "500, garbage, wrong-types, missing-fields or empty: \"" +
            text + "\"");
    return {step->second, fault->second};
}

struct PrintService::State {
    Options options;
    httplib::Server server;
    // Not recursive: Record and TakeFault lock it themselves, so a handler must call them before
    // taking it. The options are set in the constructor and read without it.
    mutable std::mutex mutex;
    std::map<std::string, Upload> uploads;
    std::vector<ReceivedRequest> requests;
    std::map<Step, int> answersGiven;

    // The fault of this answer of the step: each call is one answer, and a fault given a number of
    // answers stops after them.
    std::optional<Fault> TakeFault(Step step) {
        const auto it = options.faults.find(step);
        if (it == options.faults.end()) return std::nullopt;
        std::lock_guard lock(mutex);
        // Counts from 0, and only for steps that have a fault configured. With a limit of 2,
        // answers 0 and 1 are faulty and answer 2 onwards is normal.
        const int answer = answersGiven[step]++;
        const auto times = options.faultAnswers.find(step);
        if (times != options.faultAnswers.end() && answer >= times->second) return std::nullopt;
        return it->second;
    }

    // Handlers call this first, so requests that are later refused or faulted are in the log too.
    // A query parameter given twice keeps only its last value.
    void Record(const httplib::Request& request, const std::string& fileName = {}) {
        ReceivedRequest received{
            request.method, request.path, {}, request.get_header_value("Authorization"), fileName};
        for (const auto& [name, value] : request.params) received.query[name] = value;
        std::lock_guard lock(mutex);
        requests.push_back(std::move(received));
    }

    bool Authorised(const httplib::Request& request, httplib::Response& response) const {
        // Expects "ApiKey " followed by at least one character. With no key configured any such
        // text passes; otherwise it must equal the key exactly. On failure the 401 is already
        // written and the handler just returns.
        const std::string header = request.get_header_value("Authorization");
        const std::string prefix = "ApiKey ";
        const bool ok = header.rfind(prefix, 0) == 0 && header.size() > prefix.size() &&
                        (!options.key || header.substr(prefix.size()) == *options.key);
        if (!ok) Answer(response, 401, {{"detail", "Invalid API key"}});
        return ok;
    }

    // The common faults of a JSON step; true when one answered instead.
    bool Faulted(Step step, std::optional<Fault> fault, httplib::Response& response,
                 const Json& wrongTypes) const {
        if (!fault) return false;
        switch (*fault) {
            case Fault::ServerError:
                Answer(response, 500, {{"detail", "Internal server error"}});
                return true;
            case Fault::Garbage:
                response.set_content("<html>Bad gateway</html>", "text/html");
                return true;
            case Fault::WrongTypes:
                Answer(response, 200, wrongTypes);
                return true;
            case Fault::MissingFields:
                Answer(response, 200, Json::object());
                return true;
            case Fault::Empty:
                // Returning false lets HandlePrice go on to check the request and then send its
                // own empty list.
                if (step == Step::Price) return false;  // an empty results list, the price step's own
                response.status = 200;
                response.set_content("", "application/json");
                return true;
        }
        return false;
    }

    // A delay set for the step replaces the general one, even when it is 0. Handlers sleep before
    // they take the mutex, so a slow step doesn't hold up the others.
    void Delay(Step step) const {
        const auto own = options.stepDelays.find(step);
        const double seconds = own != options.stepDelays.end() ? own->second : options.delaySeconds;
        if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

    void HandleUpload(const httplib::Request& request, httplib::Response& response) {
        const httplib::MultipartFormData file =
            request.has_file("file") ? request.get_file_value("file") : httplib::MultipartFormData{};
        Record(request, file.filename);
        Delay(Step::Upload);
        if (!Authorised(request, response)) return;
        if (!request.has_file("file")) {
            Answer(response, 400, {{"detail", "The upload needs a file part named \"file\""}});
            return;
        }
        // Reached only by authorised uploads with a file part, so others don't use up a counted
        // fault. The wrong types are a number for uuid and a boolean for success, where the normal
        // answer has strings.
        if (Faulted(Step::Upload, TakeFault(Step::Upload), response, {{"uuid", 12345}, {"success", true}}))
            return;
        Upload upload;
        upload.name = file.filename;
        try {
            const auto bytes =
                std::span(reinterpret_cast<const uint8_t*>(file.content.data()), file.content.size());
            // Parsing, measuring and drawing happen before the mutex is taken, so a large model
            // doesn't block other requests.
            const StlModel model = ReadStl(bytes);
            upload.size = Measure(model);
            upload.thumbnail = RenderThumbnail(model);
        } catch (const NotAnStl&) {
            // The upload is still stored and answered with 200 and a uuid; the empty size is what
            // makes HandleStatus report the error.
            upload.size.reset();  // analysed as an error when polled
        }
        const std::string uuid = NewUuid();
        {
            std::lock_guard lock(mutex);
            uploads[uuid] = std::move(upload);
        }
        Answer(response, 200, {{"uuid", uuid}, {"success", "true"}, {"url", "/v1/uploads/" + uuid}});
    }

    void HandleStatus(const httplib::Request& request, httplib::Response& response) {
        Record(request);
        Delay(Step::Status);
        if (!Authorised(request, response)) return;
        const std::string uuid = request.matches[1];
        // Taken before the lock, since TakeFault locks the same mutex. A poll for an unknown uuid
        // therefore uses up a counted fault as well, although it gets the 404.
        const std::optional<Fault> fault = TakeFault(Step::Status);
        std::lock_guard lock(mutex);
        const auto it = uploads.find(uuid);
        if (it == uploads.end()) {
            Answer(response, 404, {{"detail", "No such upload"}});
            return;
        }
        if (Faulted(Step::Status, fault, response, {{"status", 1}, {"parameter", "large"}})) return;
        Upload& upload = it->second;
        // With processingAnswers at 2, polls 0 and 1 say "processing" and the third says
        // "finished". An upload without a size says "error" from the first poll, even under
        // neverFinish.
        const int answer = upload.statusAnswers++;
        Json body{{"status", ""},
                  {"scale", 1.0},
                  {"unit", "mm"},
                  {"name", upload.name},
                  {"uuid", uuid},
                  {"is_multicolor", false},
                  {"share_url", ""},
                  {"creation_date", "2024-01-01T00:00:00Z"},
                  {"thumbnail_url", "/v1/uploads/" + uuid + "/thumbnail.png"}};
        if (!upload.size) {
            body["status"] = "error";
        } else if (options.neverFinish || answer < options.processingAnswers) {
            body["status"] = "processing";
        } else {
            const Measurements& m = *upload.size;
            // A model without extent would divide by zero below, so it gets a max_scale of 1.
            const double largest = std::max({m.width, m.depth, m.height});
            body["status"] = "finished";
            body["parameter"] = {{"max_scale", largest > 0 ? kLargestSideMillimetres / largest : 1.0},
                                 {"volume", m.volume},
                                 {"d", m.depth},
                                 {"w", m.width},
                                 {"area", m.area},
                                 {"h", m.height},
                                 {"faces", m.faces},
                                 {"shells", m.shells},
                                 {"holes", 0}};
        }
        Answer(response, 200, body);
    }

    void HandlePrice(const httplib::Request& request, httplib::Response& response) {
        Record(request);
        Delay(Step::Price);
        if (!Authorised(request, response)) return;
        // Kept in a variable because Fault::Empty is dealt with further down, after the request
        // has passed its checks.
        const std::optional<Fault> fault = TakeFault(Step::Price);
        if (Faulted(Step::Price, fault, response, {{"results", {{{"price", {{"incl_tax", 12.5}}}}}}})) return;
        const std::string uuid = request.get_param_value("uuid");
        const std::string currency = request.get_param_value("currency");
        double scale = 0;
        const std::string scaleText = request.get_param_value("scale");
        const auto parsed = std::from_chars(scaleText.data(), scaleText.data() + scaleText.size(), scale);
        // The whole text must be a number, so "" and "2x" are refused. Writing the test as !(scale
        // > 0) also catches NaN, which compares false with everything.
        if (parsed.ec != std::errc() || parsed.ptr != scaleText.data() + scaleText.size() || !(scale > 0) ||
            (currency != "SEK" && currency != "EUR")) {
            Answer(response, 400,
                   {{"detail", "The price needs a positive scale and the currency SEK or EUR"}});
            return;
        }
        std::lock_guard lock(mutex);
        const auto it = uploads.find(uuid);
        // An upload that was no STL has no volume to price, so it gets the same 404 as an unknown
        // uuid. The status need not have reached "finished".
        if (it == uploads.end() || !it->second.size) {
            Answer(response, 404, {{"detail", "No analysed upload with that uuid"}});
            return;
        }
        if (fault == Fault::Empty) {
            Answer(response, 200, {{"results", Json::array()}});
            return;
        }
        // Volume grows with the cube of the scale: 8000 cubic millimetres at scale 2 are 8 * 8 =
        // 64 cubic centimetres, which cost 4.90 + 0.45 * 64 = 33.70 EUR or 387.55 SEK.
        const double cubicCentimetres = it->second.size->volume / 1000.0 * scale * scale * scale;
        const double eur = kEurBase + kEurPerCubicCentimetre * cubicCentimetres;
        // Rounded to cents before the tax is split off, so the printed parts add up to the total:
        // 33.70 gives 26.96 without tax and 6.74 tax.
        const double inclTax = std::round((currency == "SEK" ? eur * kSekPerEur : eur) * 100) / 100;
        const double exclTax = inclTax / (1 + kTax);
        const Json price{{"excl_tax", Money(exclTax)},
                         {"currency", currency},
                         {"tax", Money(inclTax - exclTax)},
                         {"is_tax_known", true},
                         {"incl_tax", Money(inclTax)}};
        const Json result{{"printable_scale", scale},
                          {"price", price},
                          {"support", {{"enabled", false}}},
                          {"basket_url", "/v1/add-to-basket/?uuid=" + uuid},
                          {"slug", "standard-plastic"},
                          {"delivery_min_days", 5},
                          {"delivery_max_days", 9},
                          {"manual_pricing_required", false},
                          {"supplier", request.get_param_value("supplier")},
                          {"suspicious_scale", 0.0},
                          {"delivery_days_range", "5-9"},
                          {"shipping_methods", Json::array({{{"delivery_min_days", 2},
                                                             {"delivery_max_days", 4},
                                                             {"price", price},
                                                             {"name", "Standard"},
                                                             {"delivery_days_range", "2-4"}}})},
                          {"printability", "printable"}};
        Answer(response, 200, {{"results", Json::array({result})}});
    }

    // Needs no Authorization header and doesn't wait for the status to finish. An upload that was
    // no STL has an empty thumbnail and gets the 404.
    void HandleThumbnail(const httplib::Request& request, httplib::Response& response) {
        Record(request);
        Delay(Step::Thumbnail);
        const std::optional<Fault> fault = TakeFault(Step::Thumbnail);
        std::lock_guard lock(mutex);
        const auto it = uploads.find(request.matches[1]);
        if (it == uploads.end() || it->second.thumbnail.empty()) {
            Answer(response, 404, {{"detail", "No thumbnail"}});
            return;
        }
        // Faulted isn't used here because the answer is a picture, not JSON. Garbage, wrong types
        // and missing fields all come down to text sent as image/png.
        if (fault == Fault::ServerError) {
            Answer(response, 500, {{"detail", "Internal server error"}});
        } else if (fault == Fault::Empty) {
            response.set_content("", "image/png");
        } else if (fault) {
            response.set_content("this is not a picture", "image/png");
        } else {
            const auto& png = it->second.thumbnail;
            response.set_content(reinterpret_cast<const char*>(png.data()), png.size(), "image/png");
        }
    }

    // Shows the parameters as given, without looking up the uuid. They come from the request, so
    // they are escaped before going into the HTML. The basket_url from HandlePrice carries no
    // scale; unless one is added, that spot stays blank.
    void HandleBasket(const httplib::Request& request, httplib::Response& response) {
        Record(request);
        response.set_content("<!DOCTYPE html><html><body><h1>Basket</h1><p>Upload " +
                                 formats::EscapeXmlText(request.get_param_value("uuid")) + " at scale " +
                                 formats::EscapeXmlText(request.get_param_value("scale")) +
                                 "</p></body></html>",
                             "text/html");
    }
};

PrintService::PrintService(Options options) : state_(std::make_unique<State>()) {
    state_->options = std::move(options);
    httplib::Server& server = state_->server;
    // The handlers capture this reference. State sits on the heap behind state_, so its address
    // holds for as long as the server runs.
    State& state = *state_;
    // 256 MiB; the library refuses larger bodies before a handler sees them.
    server.set_payload_max_length(size_t{256} << 20);
    server.Post("/v1/uploads", [&state](const auto& rq, auto& rs) { state.HandleUpload(rq, rs); });
    // The pattern must match the whole path, and its character class has no slash or dot, so
    // thumbnail addresses don't end up here. The group is what the handler reads as matches[1].
    server.Get(R"(/v1/uploads/([A-Za-z0-9-]+))",
               [&state](const auto& rq, auto& rs) { state.HandleStatus(rq, rs); });
    server.Get(R"(/v1/uploads/([A-Za-z0-9-]+)/thumbnail\.png)",
               [&state](const auto& rq, auto& rs) { state.HandleThumbnail(rq, rs); });
    server.Get("/v1/finishes-prices", [&state](const auto& rq, auto& rs) { state.HandlePrice(rq, rs); });
    server.Get("/v1/add-to-basket/", [&state](const auto& rq, auto& rs) { state.HandleBasket(rq, rs); });
}

// The listening thread uses the server inside state_, so it has to be joined before the members
// are destroyed.
PrintService::~PrintService() {
    Stop();
}

int PrintService::Start(int port) {
    httplib::Server& server = state_->server;
    // Port 0 lets the system pick a free port, and the return value tells which. Binding happens
    // on the caller's thread, so a port already taken is reported as an exception here.
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound < 0) throw std::runtime_error("Cannot listen on 127.0.0.1 port " + std::to_string(port));
    thread_ = std::thread([&server] { server.listen_after_bind(); });
    // listen_after_bind gives no signal of its own; a server that fails to start is given a few seconds.
    for (int waited = 0; !server.is_running() && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Joins the thread before throwing, because a thread still joinable at its destruction would
    // terminate the program.
    if (!server.is_running()) {
        Stop();
        throw std::runtime_error("The print service did not start on port " + std::to_string(bound));
    }
    return bound;
}

void PrintService::Stop() {
    // Makes a second call harmless, such as the destructor's after an explicit Stop, and covers a
    // service that was never started.
    if (!thread_.joinable()) return;
    state_->server.stop();
    thread_.join();
}

// Returns a copy made under the lock, so the caller can read it while the server goes on
// recording.
std::vector<ReceivedRequest> PrintService::Requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

}  // namespace printservice
