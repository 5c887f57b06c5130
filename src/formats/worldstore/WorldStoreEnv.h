#pragma once
// The LevelDB environment the world store opens its database in: LevelDB's own on the desktop, where a
// background thread compacts; in the page, which has no threads, one that runs that work inline.
namespace leveldb {
class Env;
}

namespace formats::worldstore {

leveldb::Env* WorldStoreEnv();

}  // namespace formats::worldstore
