#pragma once
// The print panel's size label: "5.2cm x3.1cm x4cm" for width, depth and height.
#include <optional>
#include <string>

#include "print/PrintRecords.h"

namespace print {

// One dimension in centimetres at that slider value: (millimetres as a 32-bit float / 10 × sliderValue),
// rounded to one decimal with halves to even, written with at most one decimal, no trailing zero and "."
// whatever the locale.
std::string Centimetres(double millimetres, float sliderValue);

// No print is a kilometre long: a larger dimension is a measurement gone wrong, and its digits would run
// out of the label.
inline constexpr float kLargestCentimetres = 100000.0f;

// w + "cm x" + d + "cm x" + h + "cm"; nothing when a dimension is negative or not finite, or comes out
// not finite or over kLargestCentimetres at that slider value: no size to show, which the panel says as
// an error.
std::optional<std::string> SizeLabel(const ModelDimesions& size, float sliderValue);

}  // namespace print
