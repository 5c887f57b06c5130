/*
 * Turns millimetres and a slider value into label text, refusing the whole label if one dimension
 * is unfit.
 */
#include "print/SizeLabel.h"

#include <charconv>
#include <cmath>

namespace print {

std::string Centimetres(double millimetres, float sliderValue) {
    // 25 mm at 0.5 gives 1.25 cm, so 12.5 tenths, which round to the even 12: "1.2".
    const float centimetres = static_cast<float>(millimetres) / 10.0f * sliderValue;
    // Tenths, rounded half to even (the default rounding mode), in double as the value was widened.
    const double tenths = std::nearbyint(static_cast<double>(centimetres) * 10.0);
    if (!std::isfinite(tenths)) return "0";
    const double rounded = tenths / 10.0;
    if (rounded == 0.0) return "0";  // no "-0"
    // The largest float has 39 digits before the point, so sign and decimal still fit.
    char text[64];
    const bool whole = std::fmod(tenths, 10.0) == 0.0;
    const auto end = whole ? std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, 0)
                           : std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, 1);
    return std::string(text, end.ptr);
}

std::optional<std::string> SizeLabel(const ModelDimesions& size, float sliderValue) {
    // Repeats the float arithmetic of Centimetres, so the limit is tested on the value that gets
    // rounded. NaN fails isfinite; the comparisons alone would let it through.
    for (const double millimetres : {size.width, size.depth, size.height}) {
        const float centimetres = static_cast<float>(millimetres) / 10.0f * sliderValue;
        if (!std::isfinite(millimetres) || millimetres < 0 || !std::isfinite(centimetres) ||
            centimetres > kLargestCentimetres)
            return std::nullopt;
    }
    return Centimetres(size.width, sliderValue) + "cm x" + Centimetres(size.depth, sliderValue) + "cm x" +
           Centimetres(size.height, sliderValue) + "cm";
}

}  // namespace print
