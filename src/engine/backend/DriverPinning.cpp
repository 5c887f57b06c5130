/*
 * Walks the shared objects loaded in the process and pins those whose path matches a Mesa driver.
 */
#include "engine/backend/DriverPinning.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace engine::backend {

void PinLoadedGraphicsDrivers() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* path = info->dlpi_name;
            // RTLD_NOLOAD brings in nothing new; it only lets RTLD_NODELETE mark an object already
            // loaded.
            if (path && (std::strstr(path, "/dri/") || std::strstr(path, "libEGL_mesa") ||
                         std::strstr(path, "libGLX_mesa")))
                dlopen(path, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero continues the walk.
            return 0;
        },
        nullptr);
}

}  // namespace engine::backend
