/*
 * Holds the function pointers and the small amount of state behind the loader. Load first clears
 * whatever was there, then fills each pointer in turn. On the first missing name it clears all of
 * them again before throwing, so a failed Load never leaves a half-filled table.
 */
#include "engine/render/GL.h"

#include <stdexcept>
#include <string>

namespace engine::gl {

#define CUBEHARBOR_GL_DEFINE(type, name) type name = nullptr;
CUBEHARBOR_GL_FUNCTIONS(CUBEHARBOR_GL_DEFINE)
#undef CUBEHARBOR_GL_DEFINE

namespace {
bool gLoaded = false;
bool gES = false;
uint64_t gContextId = 0;
}  // namespace

void Load(ProcLoader loader, bool es) {
    Unload();
#define CUBEHARBOR_GL_LOAD(type, name)                                                               \
    name = reinterpret_cast<type>(loader(#name));                                                    \
    if (!name) {                                                                                     \
        Unload();                                                                                    \
        throw std::runtime_error(std::string("OpenGL function missing from the context: ") + #name); \
    }
    CUBEHARBOR_GL_FUNCTIONS(CUBEHARBOR_GL_LOAD)
#undef CUBEHARBOR_GL_LOAD
    gLoaded = true;
    gES = es;
    ++gContextId;
}

void Unload() {
#define CUBEHARBOR_GL_CLEAR(type, name) name = nullptr;
    CUBEHARBOR_GL_FUNCTIONS(CUBEHARBOR_GL_CLEAR)
#undef CUBEHARBOR_GL_CLEAR
    if (gLoaded) ++gContextId;
    gLoaded = false;
}

bool loaded() {
    return gLoaded;
}
bool isES() {
    return gES;
}
// The counter moves on Unload as well as on Load, and 0 means nothing is loaded. First Load gives
// 1, Unload then reads 0, and the next Load gives 3.
uint64_t contextId() {
    return gLoaded ? gContextId : 0;
}

}  // namespace engine::gl
