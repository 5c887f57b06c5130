// The page is built without threads (they would need cross-origin isolation), so work handed to a work
// thread runs at once instead.
#include "engine/Job.h"

namespace engine {

bool WorkThreadsAvailable() {
    return false;
}

}  // namespace engine
