/*
 * Writes usage events to the log as a name followed by a JSON object, and gathers the system facts
 * that can be sent as entries.
 */
#include "app/shell/UsageEvents.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace app::UsageEvents {

void Send(const std::string& name, const std::map<std::string, std::string>& entries) {
    engine::Log::Info("Usage event: " + name + " " + nlohmann::json(entries).dump());
}

std::map<std::string, std::string> DeviceEntries() {
    utsname system{};
    const bool known = ::uname(&system) == 0;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    // The product is formed in long long before the shift by 20 divides it into megabytes: 4194304
    // pages of 4096 bytes give 16384. sysconf returns -1 on failure, which ends as 0 MB.
    const long long megabytes =
        pages > 0 && pageSize > 0 ? static_cast<long long>(pages) * pageSize >> 20 : 0;
    return {{"Device model", "Desktop computer"},
            {"Operating system", known ? std::string(system.sysname) + " " + system.release : "unknown"},
            {"Processor type", known ? system.machine : "unknown"},
            {"System memory size", std::to_string(megabytes) + " MB"}};
}

}  // namespace app::UsageEvents
