/*
 * Runs print orders against a service on a local port, under simulated time. OrderRig holds a
 * scene with a NetworkCall, whose requests go through RecordingTransport; that notes each request
 * with its time and sends it on a work thread. Frame waits in real time for answers and only then
 * advances the scene, so the simulated timing does not depend on how fast requests return.
 * HeldTransport instead leaves requests pending until the test answers them.
 */
#include "PrintTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/Routine.h"
#include "engine/Time.h"
#include "support/Files.h"

namespace app::test {

std::vector<uint8_t> BoxStl(float w, float d, float h) {
    using P = std::array<float, 3>;
    // Corners 0 to 3 go round the bottom and 4 to 7 lie above them in the same order.
    const P c[8] = {{0, 0, 0}, {w, 0, 0}, {w, d, 0}, {0, d, 0}, {0, 0, h}, {w, 0, h}, {w, d, h}, {0, d, h}};
    // Two triangles per side, wound outwards.
    const int faces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                              {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    // Binary STL has an 80-byte header, a 4-byte triangle count and 50 bytes per triangle, here 84
    // + 12 * 50 = 684 bytes.
    std::vector<uint8_t> stl(80, 0);
    const auto put = [&](const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        stl.insert(stl.end(), bytes, bytes + size);
    };
    const uint32_t count = 12;
    put(&count, 4);
    for (const auto& f : faces) {
        const float normal[3] = {0, 0, 0};
        put(normal, 12);
        for (int corner : f) put(c[corner].data(), 12);
        const uint16_t attribute = 0;
        put(&attribute, 2);
    }
    return stl;
}

int FakePanel::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

engine::Job<print::HttpResponse> RecordingTransport::Send(print::HttpRequest request) {
    // The request is copied into the record before the lambda below moves it away.
    sent.push_back({request, engine::Time::time()});
    jobs_.push_back(
        engine::RunOnWorkThread([request = std::move(request)] { return print::SendNow(request); }));
    return jobs_.back();
}

int RecordingTransport::outstanding() const {
    return static_cast<int>(
        std::count_if(jobs_.begin(), jobs_.end(), [](const auto& job) { return !job.done(); }));
}

engine::Job<print::HttpResponse> HeldTransport::Send(print::HttpRequest request) {
    Held& held = held_.emplace_back();
    held.request = std::move(request);
    // The job stays pending until Answer fulfils the promise behind this future.
    return engine::Job<print::HttpResponse>(held.answer.get_future());
}

void HeldTransport::Answer(size_t i, print::HttpResponse response) {
    held_.at(i).answer.set_value(std::move(response));
}

OrderRig::OrderRig(printservice::Options options, bool withService) {
    engine::Time::Reset();
    if (withService) {
        service = std::make_unique<printservice::PrintService>(std::move(options));
        // Port 0 lets the system pick a free port. The service must start before base() is used
        // below, since the address contains the port.
        port = service->Start(0);
    }
    transport = std::make_shared<RecordingTransport>();
    engine::GameObject& object = scene.CreateGameObject("NetworkCall");
    call = &object.AddComponent<NetworkCall>();
    call->SetSettings({base(), kKey});
    call->SetTransport(transport);
    call->SetPanel(&panel);
    call->systemLanguage = "English";
}

OrderRig::~OrderRig() {
    // Routines owned by the call are stopped while the call still exists, before the members are
    // destroyed.
    engine::Routines::StopOwnedBy(call);
    if (service) service->Stop();
}

std::string OrderRig::base() const {
    return "http://127.0.0.1:" + std::to_string(port);
}

bool OrderRig::Frame() {
    // A thumbnail being decoded on its work thread counts as a request still out: no frame time passes.
    const bool decoding = call->thumbnailsDecoding() > 0;
    // True if the last frame sent a request, or if work is still out. Such a frame passes no
    // simulated time; an idle one passes a quarter of a second, so four make a second.
    const bool asked =
        transport->sent.size() != sentBeforeLastFrame_ || transport->outstanding() > 0 || decoding;
    if (decoding) std::this_thread::sleep_for(std::chrono::microseconds(200));
    // Real time is bounded, so that a request that never returns fails the test instead of hanging it.
    const auto realEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (transport->outstanding() > 0) {
        if (std::chrono::steady_clock::now() > realEnd) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // Noted before the scene runs, so that requests sent during this frame show up as a difference
    // in the next call.
    sentBeforeLastFrame_ = transport->sent.size();
    scene.RunFrame(asked ? 0.0f : 0.25f);
    engine::Routines::Tick();
    return true;
}

bool OrderRig::RunUntil(const std::function<bool()>& done, float seconds) {
    const float end = engine::Time::time() + seconds;
    while (!done()) {
        // The small tolerance keeps float rounding from adding one more frame at the end. False
        // means either that the time ran out or that a request never returned.
        if (engine::Time::time() >= end - 1e-4f || !Frame()) return false;
    }
    return true;
}

void OrderRig::RunFor(float seconds) {
    // The condition never holds, so the full time is used unless a frame fails.
    RunUntil([] { return false; }, seconds);
}

void OrderRig::Settle() {
    // These conditions also make Frame pass zero time, so settling does not move the simulated
    // clock.
    while (transport->sent.size() != sentBeforeLastFrame_ || transport->outstanding() > 0)
        if (!Frame()) return;
}

bool OrderRig::RunOrder(float seconds) {
    return RunUntil(
        [this] {
            // Failure also ends the wait with true, so callers must check the stage. A finished
            // order waits for its pending requests too.
            return call->stage() == NetworkCall::Stage::Failed ||
                   (call->stage() == NetworkCall::Stage::Finished && call->pendingRequests() == 0);
        },
        seconds);
}

void OrderRig::Upload(const std::vector<uint8_t>& stl) {
    const auto path = folder / "upload.stl";
    test_support::WriteBytes(path, stl);
    call->UploadFile(path.string());
}

std::vector<printservice::ReceivedRequest> OrderRig::Received(const std::string& pathStart) const {
    std::vector<printservice::ReceivedRequest> out;
    // Needs a rig built with the service. rfind from position 0 matches only at the start of the
    // path, whereas SentTo accepts its text anywhere in the URL.
    for (auto& r : service->Requests())
        if (r.path.rfind(pathStart, 0) == 0) out.push_back(r);
    return out;
}

std::vector<RecordingTransport::Sent> OrderRig::SentTo(const std::string& pathPart) const {
    std::vector<RecordingTransport::Sent> out;
    for (auto& s : transport->sent)
        if (s.request.url.find(pathPart) != std::string::npos) out.push_back(s);
    return out;
}

}  // namespace app::test
