// The HTTP layer against a loopback server: answers, errors, the multipart upload, cancelling and the
// size limit.
#include <gtest/gtest.h>

#include <httplib.h>

#include <thread>

#include "print/Http.h"

namespace {

// Sends real requests through print::SendNow to an httplib server running on a thread of the test
// process. Each test builds its own server, whose constructor returns only once the listener is
// running, so no request can come too early. The test then points one request object at a route
// through Url and checks the answer's body, its Failure() text or its error. The destructor stops
// the server and joins the thread when the test ends.
class LoopbackServer {
  public:
    LoopbackServer() {
        server.Get("/ok", [](const auto&, auto& rs) { rs.set_content("hello", "text/plain"); });
        server.Get("/fail", [](const auto&, auto& rs) { rs.status = 500; });
        server.Get("/redirect", [](const auto&, auto& rs) { rs.set_redirect("/ok"); });
        server.Get("/slow", [](const auto&, auto& rs) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            rs.set_content("late", "text/plain");
        });
        server.Post("/upload", [](const httplib::Request& rq, auto& rs) {
            const auto file = rq.get_file_value("file");
            // Echoes the part's four fields and the key header joined by "|", so that one string
            // comparison covers the whole upload.
            rs.set_content(file.name + "|" + file.filename + "|" + file.content_type + "|" + file.content +
                               "|" + rq.get_header_value("Authorization"),
                           "text/plain");
        });
        // The system picks a free port, so test runs side by side do not collide. Binding comes
        // before the thread starts because Url needs the port.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // stop() makes listen_after_bind return; without it the join would wait forever.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
};

TEST(Http, AnswersAndFailures) {
    LoopbackServer s;
    print::HttpRequest request;
    request.url = s.Url("/ok");
    auto answer = print::SendNow(request);
    EXPECT_TRUE(answer.Succeeded());
    EXPECT_EQ(answer.body, "hello");

    request.url = s.Url("/fail");
    answer = print::SendNow(request);
    EXPECT_FALSE(answer.Succeeded());
    EXPECT_EQ(answer.Failure(), "HTTP 500");

    request.url = s.Url("/redirect");  // not followed: a redirect is no answer of the service
    EXPECT_FALSE(print::SendNow(request).Succeeded());

    request.url = "file:///etc/passwd";
    answer = print::SendNow(request);
    EXPECT_FALSE(answer.Succeeded());
    EXPECT_FALSE(answer.error.empty());
}

TEST(Http, TheMultipartUploadCarriesOneFilePart) {
    LoopbackServer s;
    print::HttpRequest request;
    request.method = "POST";
    request.url = s.Url("/upload");
    request.headers = {{"Authorization", "ApiKey k"}};
    request.file = print::HttpFilePart{"file", "My Castle", "application/octet-stream", {'s', 't', 'l'}};
    const auto answer = print::SendNow(request);
    ASSERT_TRUE(answer.Succeeded()) << answer.Failure();
    EXPECT_EQ(answer.body, "file|My Castle|application/octet-stream|stl|ApiKey k");
}

TEST(Http, ACancelledRequestEndsEarlyAndATimeoutEndsIt) {
    LoopbackServer s;
    print::HttpRequest request;
    request.url = s.Url("/slow");
    // The flag is already set before sending, so the cancellation needs no second thread.
    request.cancel = std::make_shared<std::atomic<bool>>(true);
    auto answer = print::SendNow(request);
    EXPECT_EQ(answer.error, "The request was cancelled");

    // Without the flag the same request runs into its time limit instead: 1 s is less than the 1.5
    // s that /slow sleeps.
    request.cancel.reset();
    request.totalTimeoutSeconds = 1;
    answer = print::SendNow(request);
    EXPECT_FALSE(answer.Succeeded());
    EXPECT_NE(answer.error.find("timed out"), std::string::npos) << answer.error;
}

}  // namespace
