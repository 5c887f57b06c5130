#pragma once
// The print panel's size label: "5.2cm x3.1cm x4cm" for width, depth and height.
#include <string>

#include "print/PrintRecords.h"

namespace print {

// One dimension in centimetres at that slider value: (millimetres as a 32-bit float / 10 × sliderValue),
// rounded to one decimal with halves to even, written with at most one decimal, no trailing zero and "."
// whatever the locale.
std::string Centimetres(double millimetres, float sliderValue);

// w + "cm x" + d + "cm x" + h + "cm".
std::string SizeLabel(const ModelDimesions& size, float sliderValue);

}  // namespace print
