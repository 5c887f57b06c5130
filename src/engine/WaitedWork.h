#pragma once
// Work on a work thread that a screen waits for (an export behind its busy box): the frames go on while it
// runs, so the screen can show how far it has come. A run driven by a script stands for a user who waits
// for it: each of its frames begins only once such work is done (or a long time has passed), so what the
// script does next sees the work finished, as it would have seen work that blocked its frame.
#include <chrono>
#include <cstdint>
#include <functional>

namespace engine::WaitedWork {

using Id = uint64_t;

// Registers work whose end `done` tells (asked from any thread); returns its id for Remove.
Id Add(std::function<bool()> done);
void Remove(Id id);
bool AnyRunning();
// Blocks until every registered work is done or `timeout` has passed; false on the timeout.
bool WaitUntilDone(std::chrono::milliseconds timeout);

// Registers for as long as it lives.
class Scope {
  public:
    explicit Scope(std::function<bool()> done) : id_(Add(std::move(done))) {}
    ~Scope() { Remove(id_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    Id id_;
};

}  // namespace engine::WaitedWork
