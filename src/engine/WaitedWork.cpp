/*
 * Keeps a mutex-guarded table of completion callbacks, which waiting polls about once a
 * millisecond until each answers true.
 */
#include "engine/WaitedWork.h"

#include <map>
#include <mutex>
#include <thread>

namespace engine::WaitedWork {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<Id, std::function<bool()>> works;
    Id last = 0;
};

Registry& R() {
    static Registry registry;
    return registry;
}

// The callbacks run under the lock: one that called Add or Remove would deadlock, and once Remove
// returns its callback is not called again.
bool AllDone() {
    Registry& r = R();
    const std::lock_guard lock(r.mutex);
    for (const auto& [id, done] : r.works)
        if (!done()) return false;
    return true;
}

}  // namespace

// Ids start at 1 and are not reused.
Id Add(std::function<bool()> done) {
    Registry& r = R();
    const std::lock_guard lock(r.mutex);
    r.works.emplace(++r.last, std::move(done));
    return r.last;
}

void Remove(Id id) {
    Registry& r = R();
    const std::lock_guard lock(r.mutex);
    r.works.erase(id);
}

bool AnyRunning() {
    return !AllDone();
}

// A zero timeout still checks once.
bool WaitUntilDone(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!AllDone()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace engine::WaitedWork
