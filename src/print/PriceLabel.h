#pragma once
// The print panel's price label: the first result's price with tax and its currency ("51.99 EUR").
#include <cstddef>
#include <optional>
#include <string>

#include "print/PrintRecords.h"

namespace print {

// The most characters a price label holds; the panel shows it on one line beside the size.
inline constexpr size_t kMaxPriceLabelCharacters = 24;

// incl_tax + " " + currency; nothing when either is empty or holds a control character, or when the label
// would be longer than kMaxPriceLabelCharacters (counted in UTF-8 characters): no price to show.
std::optional<std::string> PriceLabel(const Price& price);

}  // namespace print
