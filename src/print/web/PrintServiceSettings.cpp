// The page's print service settings. A page cannot keep the partner's key, and the partner's service
// answers no other origin, so the page speaks only to the forwarding path of the server it came from
// ("/print-service", which `scripts/web serve` passes on to the partner with the key added). The page
// itself sends no key.
#include "print/PrintServiceSettings.h"

#include <cstdlib>
#include <memory>

extern "C" char* cubeharbor_page_origin();  // print.js

namespace print {

PrintServiceSettings LoadPrintServiceSettings() {
    const std::unique_ptr<char, decltype(&std::free)> origin(cubeharbor_page_origin(), &std::free);
    if (!origin || !*origin)
        throw PrintSettingsError(
            "The browser build orders prints from its page only, through the page's server");
    return {std::string(origin.get()) + "/print-service", ""};
}

}  // namespace print
