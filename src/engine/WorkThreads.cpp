/*
 * Answers unconditionally that work threads can be used in this build.
 */
#include "engine/Job.h"

namespace engine {

bool WorkThreadsAvailable() {
    return true;
}

}  // namespace engine
