/*
 * Joins a price and its currency into one short line of text, or gives nothing when the parts are
 * not fit to show.
 */
#include "print/PriceLabel.h"

#include <algorithm>

namespace print {
namespace {

// The cast matters where char is signed: the bytes of "€" would be negative and count as below
// 0x20.
bool HasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

// Continuation bytes (10xxxxxx) do not start a character.
size_t Utf8Characters(const std::string& text) {
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::optional<std::string> PriceLabel(const Price& price) {
    if (price.incl_tax.empty() || price.currency.empty()) return std::nullopt;
    if (HasControlCharacter(price.incl_tax) || HasControlCharacter(price.currency)) return std::nullopt;
    std::string label = price.incl_tax + " " + price.currency;
    // Counted after joining, space included: "51.99 €" is 7 characters in 9 bytes.
    if (Utf8Characters(label) > kMaxPriceLabelCharacters) return std::nullopt;
    return label;
}

}  // namespace print
