// The page's print service settings. A page cannot keep the partner's key, and the partner's service
// answers no other origin, so the page speaks only to the forwarding path of the server it came from
// ("/print-service", which `scripts/web serve` passes on to the partner with the key added). The page
// itself sends no key.
#include "print/PrintServiceSettings.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace print {
namespace {

// The page's origin ("https://host[:port]"); empty outside a page (the command line under node).
EM_JS(char*, PageOrigin, (), {
    const origin = typeof location != = "undefined" && location.origin&& location.origin !=
        = "null" ? location.origin : "";
    const size = lengthBytesUTF8(origin) + 1;
    const text = _malloc(size);
    stringToUTF8(origin, text, size);
    return text;
});

}  // namespace

PrintServiceSettings LoadPrintServiceSettings() {
    const std::unique_ptr<char, decltype(&std::free)> origin(PageOrigin(), &std::free);
    if (!origin || !*origin)
        throw PrintSettingsError(
            "The browser build orders prints from its page only, through the page's server");
    return {std::string(origin.get()) + "/print-service", ""};
}

}  // namespace print
