/*
 * Builds the requests and addresses for the print service from its settings; nothing is sent from
 * here. The upload, status and price requests go through Authorised, which adds the key, while the
 * thumbnail request and the basket address carry none. Upload ids and currencies are joined in
 * unescaped and unchecked, so an id has to pass IsUploadId before it is used.
 */
#include "print/PrintRequests.h"

#include <algorithm>

#include "export/mesh/NumberText.h"
#include "print/PrintRecords.h"

namespace print {

namespace {

// The path is appended with no separator, so it has to bring its own leading "/".
HttpRequest Authorised(const PrintServiceSettings& settings, std::string method, std::string path) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = settings.baseAddress + path;
    request.headers.emplace_back("Authorization", "ApiKey " + settings.apiKey);
    return request;
}

}  // namespace

std::string CurrencyFor(std::string_view systemLanguage) {
    // An exact match: "swedish" or "sv" gives "EUR".
    return systemLanguage == "Swedish" ? "SEK" : "EUR";
}

std::string QueryNumber(float value) {
    return ExporterImporter::FormatNumber(value);
}

// Plain ASCII ranges, so the locale has no say. An id like "a&scale=9" is refused; in a query it
// would add a second scale.
bool IsUploadId(std::string_view id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
}

HttpRequest UploadRequest(const PrintServiceSettings& settings, const std::string& fileName,
                          std::vector<uint8_t> stl) {
    HttpRequest request = Authorised(settings, "POST", "/v1/uploads");
    request.headers.emplace(request.headers.begin(), "Accept", "application/json");
    request.file = HttpFilePart{"file", fileName, "application/octet-stream", std::move(stl)};
    return request;
}

HttpRequest StatusRequest(const PrintServiceSettings& settings, const std::string& uploadId) {
    return Authorised(settings, "GET", "/v1/uploads/" + uploadId);
}

// Scale 1.5 and "SEK" give "&scale=1.5&currency=SEK"; the country, material and supplier are
// fixed.
HttpRequest PriceRequest(const PrintServiceSettings& settings, const std::string& uploadId, float scale,
                         const std::string& currency) {
    return Authorised(settings, "GET",
                      "/v1/finishes-prices?uuid=" + uploadId + "&country=" + kCountry +
                          "&scale=" + QueryNumber(scale) + "&currency=" + currency +
                          "&material=" + kMaterialId + "&supplier=" + kSupplierId);
}

HttpRequest ThumbnailRequest(const PrintServiceSettings& settings, const std::string& thumbnailPath) {
    if (thumbnailPath.empty() || thumbnailPath[0] != '/')
        throw PrintRecordError("The print service's thumbnail address \"" + thumbnailPath +
                               "\" is not a path on the service");
    // Made without Authorised to leave out the key; the method stays at its default, "GET".
    HttpRequest request;
    request.url = settings.baseAddress + thumbnailPath;
    return request;
}

// The id that PriceRequest sends as "material" goes under "finishing" here.
std::string BasketUrl(const PrintServiceSettings& settings, const std::string& uploadId, float scale) {
    return settings.baseAddress + "/v1/add-to-basket/?supplier=" + kSupplierId + "&finishing=" + kMaterialId +
           "&scale=" + QueryNumber(scale) + "&uuid=" + uploadId;
}

}  // namespace print
