// The page's HTTP: the browser's fetch API (emscripten_fetch), which runs the request beside the frame
// loop and calls back on the main thread between frames. The page reaches only its own origin (see
// PrintServiceSettings.cpp), so no cross-origin rules come into play. Timeouts are the request's whole
// exchange (the browser does not tell connecting from waiting). A request cancelled before it is sent is
// not sent; one under way runs to its end, and the routine that dropped it never sees the answer.
#include <emscripten/fetch.h>

#include <cstring>
#include <future>
#include <random>

#include "print/Http.h"

namespace print {
namespace {

// What one exchange keeps alive until the browser calls back.
struct Exchange {
    std::promise<HttpResponse> answer;
    std::string body;
    std::vector<std::string> headerText;  // name, value, name, value, ...
    std::vector<const char*> headers;     // pointers into headerText, ending in nullptr
};

std::string Boundary() {
    std::random_device device;
    return "cubeharbor-" + std::to_string(device()) + std::to_string(device());
}

// The one-part multipart/form-data body the upload sends.
std::string MultipartBody(const HttpFilePart& file, const std::string& boundary) {
    std::string body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + file.field +
                       "\"; filename=\"" + file.fileName + "\"\r\nContent-Type: " + file.contentType +
                       "\r\n\r\n";
    body.append(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    body += "\r\n--" + boundary + "--\r\n";
    return body;
}

void Finish(emscripten_fetch_t* fetch, bool ok) {
    auto* exchange = static_cast<Exchange*>(fetch->userData);
    HttpResponse response;
    response.status = fetch->status;
    if (fetch->numBytes > HttpResponse::kMaxBodyBytes)
        response.error =
            "The answer is larger than " + std::to_string(HttpResponse::kMaxBodyBytes) + " bytes";
    else if (ok || fetch->status > 0)
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    else
        response.error = fetch->statusText[0] ? std::string(fetch->statusText) : "The request failed";
    exchange->answer.set_value(std::move(response));
    emscripten_fetch_close(fetch);
    delete exchange;
}

class FetchTransport final : public HttpTransport {
  public:
    engine::Job<HttpResponse> Send(HttpRequest request) override {
        auto* exchange = new Exchange;
        engine::Job<HttpResponse> job(exchange->answer.get_future());
        if (request.cancel && request.cancel->load()) {
            exchange->answer.set_value(HttpResponse{0, {}, "The request was cancelled"});
            delete exchange;
            return job;
        }
        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::strncpy(attributes.requestMethod, request.method.c_str(), sizeof attributes.requestMethod - 1);
        attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attributes.timeoutMSecs = static_cast<unsigned long>(request.totalTimeoutSeconds) * 1000;
        for (const auto& [name, value] : request.headers)
            exchange->headerText.insert(exchange->headerText.end(), {name, value});
        if (request.file) {
            const std::string boundary = Boundary();
            exchange->body = MultipartBody(*request.file, boundary);
            exchange->headerText.insert(exchange->headerText.end(),
                                        {"Content-Type", "multipart/form-data; boundary=" + boundary});
            attributes.requestData = exchange->body.data();
            attributes.requestDataSize = exchange->body.size();
        }
        for (const std::string& text : exchange->headerText) exchange->headers.push_back(text.c_str());
        exchange->headers.push_back(nullptr);
        attributes.requestHeaders = exchange->headers.data();
        attributes.userData = exchange;
        attributes.onsuccess = [](emscripten_fetch_t* fetch) { Finish(fetch, true); };
        attributes.onerror = [](emscripten_fetch_t* fetch) { Finish(fetch, false); };
        emscripten_fetch(&attributes, request.url.c_str());
        return job;
    }
};

}  // namespace

std::shared_ptr<HttpTransport> PlatformTransport() {
    static const std::shared_ptr<HttpTransport> transport = std::make_shared<FetchTransport>();
    return transport;
}

}  // namespace print
