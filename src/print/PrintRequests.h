#pragma once
// The four requests of the print service and the basket address, built from the settings and the
// upload's id. Numbers in queries are written in the general format with up to 7 significant digits and
// "." as the decimal point, whatever the locale (1, 1.5, 0.8).
#include <string>
#include <string_view>
#include <vector>

#include "print/Http.h"
#include "print/PrintServiceSettings.h"

namespace print {

inline constexpr const char* kMaterialId = "cahvbxkb9-cpn";  // material and finishing
inline constexpr const char* kSupplierId = "gnkfdtdfi-5";
inline constexpr const char* kCountry = "SE";

// "SEK" for a Swedish system language, "EUR" for every other.
std::string CurrencyFor(std::string_view systemLanguage);

std::string QueryNumber(float value);

// An upload id as the service hands them out: letters, digits and dashes, 1 to 64 of them. Ids go into
// paths and queries unescaped, so nothing else is accepted.
bool IsUploadId(std::string_view id);

// POST /v1/uploads with the STL as the one file part "file".
HttpRequest UploadRequest(const PrintServiceSettings& settings, const std::string& fileName,
                          std::vector<uint8_t> stl);
// GET /v1/uploads/<id>.
HttpRequest StatusRequest(const PrintServiceSettings& settings, const std::string& uploadId);
// GET /v1/finishes-prices?uuid=...&country=SE&scale=...&currency=...&material=...&supplier=...
HttpRequest PriceRequest(const PrintServiceSettings& settings, const std::string& uploadId, float scale,
                         const std::string& currency);
// GET base address + the path the status answer gave, without the key. Throws PrintRecordError unless
// the path starts with "/" (anything else could name another host, as in "@elsewhere/x").
HttpRequest ThumbnailRequest(const PrintServiceSettings& settings, const std::string& thumbnailPath);
// The basket page, opened in the system browser.
std::string BasketUrl(const PrintServiceSettings& settings, const std::string& uploadId, float scale);

}  // namespace print
