#pragma once
// Counts something (a routine under way, a request out) for as long as it lives, however its scope ends:
// a routine stopped where it waits unwinds its locals too.
namespace app {

class ScopedCount {
  public:
    explicit ScopedCount(int& count) : count_(count) { ++count_; }
    ~ScopedCount() { --count_; }
    ScopedCount(const ScopedCount&) = delete;
    ScopedCount& operator=(const ScopedCount&) = delete;

  private:
    int& count_;
};

}  // namespace app
