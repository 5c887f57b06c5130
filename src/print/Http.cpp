// The desktop's HTTP: libcurl, each request on a work thread of its own.
#include "print/Http.h"

#include <curl/curl.h>

#include <future>
#include <mutex>
#include <thread>

namespace print {

namespace {

// Several work threads can get here at once with their first requests; call_once runs the global
// set-up a single time and makes the others wait until it is done.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The state SendNow shares with the two callbacks through libcurl's user pointers. It lives on
// SendNow's stack, which is long enough because curl_easy_perform blocks there until the transfer
// ends.
struct Transfer {
    HttpResponse response;
    bool tooLarge = false;
    const CancelToken* cancel = nullptr;
};

// libcurl hands over the body in pieces. The limit is checked before the append, so the body never
// grows past it: with 33,554,000 bytes held, a piece of 1,000 would pass 33,554,432 and is
// refused, while a body of exactly the limit is accepted.
size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer.response.body.size() + bytes > HttpResponse::kMaxBodyBytes) {
        // libcurl reports the stop as a plain write error, so this flag is what lets SendNow name
        // the real reason.
        transfer.tooLarge = true;
        return 0;  // ends the transfer
    }
    transfer.response.body.append(data, bytes);
    return bytes;
}

// A nonzero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK. The token may be empty, so
// it is tested before its flag is loaded.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    return transfer.cancel && *transfer.cancel && (*transfer.cancel)->load() ? 1 : 0;
}

// Owns the handles of one exchange.
struct Exchange {
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    curl_mime* form = nullptr;
    // libcurl keeps pointers to the form and the header list rather than copies, so they must live
    // until the transfer is over. All three calls accept null, which covers an exchange that ended
    // early.
    ~Exchange() {
        curl_mime_free(form);
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }
};

}  // namespace

HttpResponse SendNow(const HttpRequest& request) {
    // Must come before Exchange, whose member initialiser already makes a curl handle.
    InitialiseCurlOnce();
    Exchange exchange;
    Transfer transfer;
    transfer.cancel = &request.cancel;
    if (!exchange.curl) {
        transfer.response.error = "No HTTP client could be made";
        return transfer.response;
    }
    CURL* curl = exchange.curl;
    // Zeroed so that an empty first character later means libcurl wrote no message of its own.
    char reason[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A 302 therefore comes back with status 302 and no error, and Succeeded() is false for it.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // work threads: timeouts without SIGALRM
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.totalTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress callbacks are off by default; without this line Progress would not run and the
    // token would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    for (const auto& [name, value] : request.headers)
        exchange.headers = curl_slist_append(exchange.headers, (name + ": " + value).c_str());
    if (exchange.headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, exchange.headers);

    if (request.file) {
        exchange.form = curl_mime_init(curl);
        curl_mimepart* part = curl_mime_addpart(exchange.form);
        curl_mime_name(part, request.file->field.c_str());
        curl_mime_filename(part, request.file->fileName.c_str());
        curl_mime_type(part, request.file->contentType.c_str());
        curl_mime_data(part, reinterpret_cast<const char*>(request.file->bytes.data()),
                       request.file->bytes.size());
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, exchange.form);
    } else if (request.method == "POST") {
        // This option is what makes the request a POST, with an empty body; the method override
        // below skips "POST", so without it a GET would go out.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
    }
    if (request.method != "GET" && request.method != "POST")
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());

    const CURLcode result = curl_easy_perform(curl);
    HttpResponse& response = transfer.response;
    // Read on failure too: an exchange that broke off after the headers can carry status 200
    // together with an error, which is why Succeeded() looks at both.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (result == CURLE_OK) return response;
    // Drops a partial body, so an answer with an error has no half-received text.
    response.body.clear();
    if (transfer.tooLarge)
        response.error =
            "The answer is larger than " + std::to_string(HttpResponse::kMaxBodyBytes) + " bytes";
    else if (result == CURLE_ABORTED_BY_CALLBACK)
        response.error = "The request was cancelled";
    else
        response.error = reason[0] ? std::string(reason) : std::string(curl_easy_strerror(result));
    return response;
}

std::shared_ptr<HttpTransport> CurlTransport() {
    // A thread of its own per request, detached: it owns a copy of the request and the promise, so a
    // routine that is dropped mid-request (its scene ended) does not wait for the answer; the cancelled
    // request then ends on its own within about a second.
    class Curl : public HttpTransport {
      public:
        engine::Job<HttpResponse> Send(HttpRequest request) override {
            // The future is taken before the promise moves into the thread. The lambda is mutable
            // because set_value changes the captured promise.
            std::promise<HttpResponse> answer;
            engine::Job<HttpResponse> job(answer.get_future());
            std::thread([request = std::move(request), answer = std::move(answer)]() mutable {
                answer.set_value(SendNow(request));
            }).detach();
            return job;
        }
    };
    static const std::shared_ptr<HttpTransport> transport = std::make_shared<Curl>();
    return transport;
}

std::shared_ptr<HttpTransport> PlatformTransport() {
    return CurlTransport();
}

}  // namespace print
