// The desktop's world store environment: LevelDB's default, with its background compaction thread.
#include "formats/worldstore/WorldStoreEnv.h"

#include <leveldb/env.h>

namespace formats::worldstore {

leveldb::Env* WorldStoreEnv() {
    return leveldb::Env::Default();
}

}  // namespace formats::worldstore
