// The page's world store environment. A page has no threads, and LevelDB's default environment starts
// one for its background compaction: here scheduled work runs at once, on the caller's stack. LevelDB
// schedules while holding its mutex and takes it again in the work; without threads the C library's
// mutexes are no-ops, so that is safe here (and only here).
#include <leveldb/env.h>

#include "formats/worldstore/WorldStoreEnv.h"

namespace formats::worldstore {
namespace {

class InlineEnv final : public leveldb::EnvWrapper {
  public:
    InlineEnv() : EnvWrapper(leveldb::Env::Default()) {}
    void Schedule(void (*work)(void*), void* argument) override { work(argument); }
    void StartThread(void (*work)(void*), void* argument) override { work(argument); }
};

}  // namespace

leveldb::Env* WorldStoreEnv() {
    static InlineEnv env;
    return &env;
}

}  // namespace formats::worldstore
