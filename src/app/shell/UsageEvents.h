#pragma once
// Usage statistics: an event with a name and key-value entries. This machine has no statistics service,
// so this small layer stands in for one: each event is written to the log as
// "Usage event: NAME {"key": "value", ...}" and goes nowhere else.
#include <map>
#include <string>

namespace app::UsageEvents {

void Send(const std::string& name, const std::map<std::string, std::string>& entries = {});

// What the failure report of the world writer tells about the device: "Device model", "Operating
// system", "Processor type", "System memory size" ("<MB> MB").
std::map<std::string, std::string> DeviceEntries();

}  // namespace app::UsageEvents
