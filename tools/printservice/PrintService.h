#pragma once
// A local stand-in for the print partner's web service, for tests and demos on one machine (the
// partner's real service is not reachable here). It speaks the four requests the app sends, with the
// same answer records:
//
//   POST /v1/uploads              multipart part "file": the STL; answers {"uuid", "success", "url"}
//   GET  /v1/uploads/<uuid>       the analysis: "processing" a set number of times, then "finished" with
//                                 the model's size in millimetres, volume, area and facet count (or
//                                 "error" for a file that is not an STL)
//   GET  /v1/finishes-prices      ?uuid=&scale=&currency=SEK|EUR&...: a price from volume x scale^3
//   GET  <thumbnail_url>          a PNG picture of the model (no key needed)
//   GET  /v1/add-to-basket/       a small page naming the order (what the browser opens)
//
// Every request but the thumbnail's and the basket's needs "Authorization: ApiKey <key>": the given key,
// or any key when none was given. It listens on the loopback address only. Faults can be injected per
// step for tests: a 500, a body that is not JSON (or not a picture), wrongly typed or missing fields, an
// empty answer (an empty results list for the price), a delay before every answer, or an analysis that
// never finishes.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace printservice {

enum class Step { Upload, Status, Price, Thumbnail };
// A 500; a body that is not JSON (or not a picture); the step's fields with the wrong types; none of its
// fields; an empty answer (no body at all, and for the price an empty results list).
enum class Fault { ServerError, Garbage, WrongTypes, MissingFields, Empty };

struct Options {
    std::optional<std::string> key;  // empty: any non-empty key is accepted
    int processingAnswers = 3;       // "processing" answers before "finished"
    bool neverFinish = false;
    double delaySeconds = 0;            // before every answer
    std::map<Step, double> stepDelays;  // before the answers of one step, instead of delaySeconds
    std::map<Step, Fault> faults;
    std::map<Step, int> faultAnswers;  // a fault for only this many answers of its step; absent: all
};

// One request as it arrived, for tests.
struct ReceivedRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> query;
    std::string authorization;
    std::string fileName;  // of the upload's "file" part
};

// Reads "upload=500", "status=garbage", "price=empty", "price=wrong-types", "status=missing-fields", ...;
// throws std::invalid_argument for anything else.
std::pair<Step, Fault> ParseFault(const std::string& text);
// "upload", "status", "price" or "thumbnail"; throws std::invalid_argument for anything else.
Step ParseStep(const std::string& text);

class PrintService {
  public:
    explicit PrintService(Options options);
    ~PrintService();  // stops it
    PrintService(const PrintService&) = delete;
    PrintService& operator=(const PrintService&) = delete;

    // Listens on 127.0.0.1 at `port` (0: any free port) on a thread of its own; returns the port once it
    // accepts requests. Throws std::runtime_error when the port cannot be had.
    int Start(int port);
    void Stop();

    std::vector<ReceivedRequest> Requests() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
    std::thread thread_;
};

}  // namespace printservice
