/*
 * Runs coroutines cooperatively from one list of entries. Start takes over the coroutine frame and
 * runs it to its first wait; waiting stores a readiness test through detail::Suspend, and Tick
 * resumes those whose test passes. A frame is destroyed once its routine finishes or is stopped.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

// Takes the handle out and blanks the routine, whose destructor would otherwise destroy a frame
// the scheduler now owns.
struct RoutineAccess {
    static std::coroutine_handle<Routine::promise_type> Release(Routine& routine) {
        auto handle = routine.handle_;
        routine.handle_ = {};
        return handle;
    }
};

namespace {

struct Entry {
    RoutineId id;
    std::coroutine_handle<> handle;
    // Only compared, never dereferenced.
    const Component* owner;
    std::function<bool()> ready;  // empty: the next tick
    uint64_t parkedAtTick = 0;
    bool running = false;
    bool stopped = false;
};

struct Scheduler {
    // Held by pointer so that an entry keeps its address when a running routine starts another and
    // the vector grows.
    std::vector<std::unique_ptr<Entry>> entries;  // in start order
    // Incremented before use, so the first id is 1 and 0 can mean no routine.
    RoutineId lastId = 0;
    uint64_t tick = 0;
    Entry* current = nullptr;  // the routine being resumed
};

Scheduler& S() {
    static Scheduler scheduler;
    return scheduler;
}

Entry* Find(RoutineId id) {
    for (auto& e : S().entries)
        if (e->id == id) return e.get();
    return nullptr;
}

void Remove(RoutineId id) {
    auto& entries = S().entries;
    auto it = std::find_if(entries.begin(), entries.end(), [id](auto& e) { return e->id == id; });
    if (it == entries.end()) return;
    (*it)->handle.destroy();
    entries.erase(it);
}

// Resumes one routine; removes it when it finished or was stopped meanwhile.
void Resume(Entry& entry) {
    Scheduler& s = S();
    const RoutineId id = entry.id;
    // A routine may start another, which nests this call; restoring the outer entry lets the first
    // one still wait afterwards.
    Entry* outer = s.current;
    s.current = &entry;
    entry.running = true;
    // Cleared before resuming, so a suspension that sets no test continues on the next tick.
    entry.ready = {};
    entry.handle.resume();
    s.current = outer;
    Entry* after = Find(id);  // entries may have moved while it ran
    if (!after) return;
    after->running = false;
    if (after->stopped || after->handle.done()) Remove(id);
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
    // Rethrowing is how the exception's type is found. The error ends here: the coroutine counts
    // as done, Resume removes it and the others carry on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine ended with an error: ") + e.what());
    } catch (...) {
        Log::Error("A routine ended with an unknown error");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    // Holds a handle only if the routine was never given to Start or moved from.
    if (handle_) handle_.destroy();
}

namespace detail {

void Suspend(std::coroutine_handle<> handle, std::function<bool()> ready) {
    Entry* entry = S().current;
    // Only routines run by the scheduler may wait; anything else would never be resumed.
    if (!entry || entry->handle != handle) {
        Log::Error("A coroutine waited outside Routines::Start; it will not continue");
        return;
    }
    entry->ready = std::move(ready);
    entry->parkedAtTick = S().tick;
}

}  // namespace detail

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
    const double due = static_cast<double>(Time::time()) + seconds;
    // The small tolerance absorbs rounding. Waiting 0.5 from time 10 ends on the first tick at
    // 10.5 or later.
    detail::Suspend(h, [due] { return static_cast<double>(Time::time()) >= due - 1e-6; });
}

namespace Routines {

RoutineId Start(Routine routine, const Component* owner) {
    auto handle = RoutineAccess::Release(routine);
    if (!handle) return 0;
    Scheduler& s = S();
    s.entries.push_back(std::make_unique<Entry>(Entry{++s.lastId, handle, owner, {}, s.tick}));
    // Copied before resuming, because a nested Start raises lastId. The routine may already have
    // finished when its id is returned.
    const RoutineId id = s.lastId;
    Resume(*s.entries.back());
    return id;
}

bool IsRunning(RoutineId id) {
    const Entry* e = Find(id);
    return e && !e->stopped;
}

void Stop(RoutineId id) {
    Entry* e = Find(id);
    if (!e) return;
    // A running coroutine's frame must not be destroyed under it. This also covers a routine
    // further out that is waiting for a nested Start to return.
    if (e->running)
        e->stopped = true;  // destroyed once it gives control back
    else
        Remove(id);
}

void StopOwnedBy(const Component* owner) {
    // Null marks routines without an owner; they must not count as one group.
    if (!owner) return;
    // Ids are gathered first because Stop erases from the list being walked.
    std::vector<RoutineId> ids;
    for (auto& e : S().entries)
        if (e->owner == owner) ids.push_back(e->id);
    for (RoutineId id : ids) Stop(id);
}

void StopAll() {
    std::vector<RoutineId> ids;
    for (auto& e : S().entries) ids.push_back(e->id);
    for (RoutineId id : ids) Stop(id);
}

void Tick() {
    Scheduler& s = S();
    // Advanced first, so whatever was parked before this call has a lower number and may run.
    ++s.tick;
    // Works on a snapshot of ids: routines started meanwhile wait for the next tick, and removed
    // ones are no longer found.
    std::vector<RoutineId> ids;
    for (auto& e : s.entries) ids.push_back(e->id);
    for (RoutineId id : ids) {
        Entry* e = Find(id);
        // Parked during this tick (a routine started by another one): its wait begins now.
        if (!e || e->running || e->stopped || e->parkedAtTick >= s.tick) continue;
        if (e->ready && !e->ready()) continue;
        Resume(*e);
    }
}

// Includes a stopped routine that has not yet given control back, unlike IsRunning.
int count() {
    return static_cast<int>(S().entries.size());
}

}  // namespace Routines
}  // namespace engine
