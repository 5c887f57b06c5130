#pragma once
// Where the print partner's service is and the key it issued to the app. Both come with the app package
// (assets/PrintService.json) and can be replaced for a test or a demo by the environment variables
// CUBEHARBOR_PRINT_SERVICE and CUBEHARBOR_PRINT_KEY. The repository's copy of the file holds no key:
// whoever builds a package for the partner's service puts the partner's key into the packaged file.
//
// The key is a secret. It is only ever sent in the Authorization header; no message of this module, and
// no message built from these settings elsewhere, may contain it.
#include <stdexcept>
#include <string>
#include <string_view>

namespace print {

inline constexpr const char* kSettingsAsset = "PrintService.json";
inline constexpr const char* kServiceVariable = "CUBEHARBOR_PRINT_SERVICE";
inline constexpr const char* kKeyVariable = "CUBEHARBOR_PRINT_KEY";

// A missing, unreadable or refused setting. The message says which and why, never the key.
class PrintSettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct PrintServiceSettings {
    std::string baseAddress;  // scheme and host (and port), no trailing slash
    std::string apiKey;
};

// The base address as the requests use it: "https://host[:port]", or "http://" for a loopback host
// (localhost, 127.0.0.0/8, [::1]) only, so the key never travels in clear over a network. A trailing
// slash is dropped; a path, query, fragment or user name in the address is refused.
std::string CheckedBaseAddress(std::string_view address);

// {"serviceBaseAddress": "...", "apiKey": "..."}; other keys are ignored.
PrintServiceSettings ParsePrintServiceSettings(std::string_view json);

// The packaged file (engine::Assets) with the environment's overrides, checked: a base address as above
// and a key that is not empty. A variable that is set but empty counts as unset.
PrintServiceSettings LoadPrintServiceSettings();

}  // namespace print
