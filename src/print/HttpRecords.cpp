// The request and answer records of the print client's HTTP, the same for every transport.
#include <algorithm>
#include <cctype>

#include "print/Http.h"

namespace print {

namespace {

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string HttpRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return value;
    return {};
}

std::string HttpResponse::Failure() const {
    if (!error.empty()) return error;
    return "HTTP " + std::to_string(status);
}

}  // namespace print
