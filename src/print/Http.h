#pragma once
// The print client's HTTP: one request in, one answer out, sent with libcurl on a work thread so that no
// frame waits for the network. Routines await the answer on the main thread:
//
//   const print::HttpResponse answer = co_await transport->Send(request);
//
// Every request has a connect timeout and a timeout for the whole exchange, follows no redirects, speaks
// only http and https, and can be cancelled from the main thread through its token (a cancelled request
// ends within about a second with an error answer).
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Job.h"

namespace print {

struct HttpFilePart {
    std::string field;        // the form field's name
    std::string fileName;     // the file name the part announces
    std::string contentType;  // of the part
    std::vector<uint8_t> bytes;
};

using CancelToken = std::shared_ptr<std::atomic<bool>>;

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<HttpFilePart> file;  // sent as multipart/form-data with this one part
    long connectTimeoutSeconds = 10;
    long totalTimeoutSeconds = 120;
    CancelToken cancel;  // may be empty

    // The value of a header, or "" (names compared without case).
    std::string Header(const std::string& name) const;
};

struct HttpResponse {
    long status = 0;   // the HTTP status; 0 when no answer came
    std::string body;  // at most kMaxBodyBytes
    std::string
        error;  // why no usable answer came (refused, timed out, cancelled, too large); empty otherwise

    static constexpr size_t kMaxBodyBytes = size_t{32} << 20;

    // An answer with a 2xx status.
    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
    // "HTTP 500" or the transport's reason, for the log.
    std::string Failure() const;
};

// Sends the request and waits for its answer, on the calling thread. Never throws for network trouble:
// that is in the answer.
HttpResponse SendNow(const HttpRequest& request);

// How the client's requests travel; tests put a recorder or a fault in between.
class HttpTransport {
  public:
    virtual ~HttpTransport() = default;
    virtual engine::Job<HttpResponse> Send(HttpRequest request) = 0;
};

// SendNow on a work thread that nothing waits for when its routine is dropped.
std::shared_ptr<HttpTransport> CurlTransport();

// The transport of this build: CurlTransport on the desktop; in the page the browser's fetch API, which
// reaches only the page's own origin (print/web/Http.cpp).
std::shared_ptr<HttpTransport> PlatformTransport();

}  // namespace print
