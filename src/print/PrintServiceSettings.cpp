/*
 * Builds the print service settings in three steps: the packaged JSON is parsed, non-empty
 * environment variables replace single fields, and the result is checked. The checks come last, so
 * they hold for whichever source supplied a value. Parsing accepts missing fields and leaves it to
 * the loading step to refuse them. The base address is taken apart with curl's URL parser and put
 * together again from the accepted parts.
 */
#include "print/PrintServiceSettings.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Assets.h"

namespace print {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlText {
    char* text = nullptr;
    ~CurlText() { curl_free(text); }
};

// One part of a parsed address; empty when the address has none.
std::string Part(CURLU* url, CURLUPart part) {
    // Frees curl's string on both ways out, after the return value has been copied from it.
    CurlText value;
    // curl reports an absent part as an error, so that case also gives an empty string.
    if (curl_url_get(url, part, &value.text, 0) != CURLUE_OK || !value.text) return {};
    return value.text;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8 written as a dotted quad; curl has already normalised other spellings of it.
    unsigned a = 0, b = 0, c = 0, d = 0;
    char tail = 0;
    return std::sscanf(host.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) == 4 && a == 127 && b < 256 &&
           c < 256 && d < 256;
}

std::string Variable(const char* name) {
    // getenv gives null for an unset name, which must not reach the std::string constructor.
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string CheckedBaseAddress(std::string_view address) {
    const std::string text(address);
    if (text.empty()) throw PrintSettingsError("The print service has no base address");
    const std::string where = "The print service address \"" + text + "\" ";
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
        throw PrintSettingsError(where + "is not an address");
    const std::string scheme = Part(url.get(), CURLUPART_SCHEME);
    const std::string host = Part(url.get(), CURLUPART_HOST);
    const std::string path = Part(url.get(), CURLUPART_PATH);
    if (!Part(url.get(), CURLUPART_USER).empty() || !Part(url.get(), CURLUPART_QUERY).empty() ||
        !Part(url.get(), CURLUPART_FRAGMENT).empty() || (!path.empty() && path != "/"))
        throw PrintSettingsError(where + "must be only a scheme, a host and a port");
    if (scheme == "http" && !IsLoopbackHost(host))
        throw PrintSettingsError(where +
                                 "must use https: plain http is accepted only for a loopback host "
                                 "(localhost, 127.0.0.1, [::1])");
    if (scheme != "https" && scheme != "http") throw PrintSettingsError(where + "must use https");
    const std::string port = Part(url.get(), CURLUPART_PORT);
    return scheme + "://" + host + (port.empty() ? "" : ":" + port);
}

PrintServiceSettings ParsePrintServiceSettings(std::string_view json) {
    // With exceptions off, bad syntax yields a discarded value, which is not an object and so
    // fails the next test.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_object())
        throw PrintSettingsError(std::string(kSettingsAsset) + " is not a JSON object");
    PrintServiceSettings settings;
    // A missing or null key leaves the field empty. The error names the key but not its value,
    // which may be the secret.
    const auto read = [&](const char* key, std::string& field) {
        const auto it = document.find(key);
        if (it == document.end() || it->is_null()) return;
        if (!it->is_string())
            throw PrintSettingsError(std::string(kSettingsAsset) + ": \"" + key + "\" is not a string");
        field = it->get<std::string>();
    };
    read("serviceBaseAddress", settings.baseAddress);
    read("apiKey", settings.apiKey);
    return settings;
}

PrintServiceSettings LoadPrintServiceSettings() {
    PrintServiceSettings settings;
    // A missing asset ends the load here, before the variables are looked at, so they cannot
    // replace the file itself.
    try {
        const std::vector<uint8_t> bytes = engine::Assets::Read(kSettingsAsset);
        settings = ParsePrintServiceSettings(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const engine::AssetError& error) {
        throw PrintSettingsError(std::string("No print service settings: ") + error.what());
    }
    if (const std::string address = Variable(kServiceVariable); !address.empty())
        settings.baseAddress = address;
    if (const std::string key = Variable(kKeyVariable); !key.empty()) settings.apiKey = key;
    settings.baseAddress = CheckedBaseAddress(settings.baseAddress);
    if (settings.apiKey.empty())
        throw PrintSettingsError(std::string("The print service has no API key: set \"apiKey\" in ") +
                                 kSettingsAsset + " or " + kKeyVariable);
    return settings;
}

}  // namespace print
