#pragma once
// Numbers in the text exports (ASCII STL, OBJ, PLY). They must read the same on every device, so the
// format never depends on the process locale: "." is always the decimal point.
#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace exporting {

// General format with up to 7 significant digits and no trailing zeros ("0.5", "12.5", "0.7071068");
// exponent form with a capital E, a sign and at least two digits ("1E-05", "1.234568E+07") when the
// decimal exponent is below -4 or above 6. Zero is written "0" whatever its sign.
void AppendNumber(std::string& out, float value);
// Decimal.
void AppendNumber(std::string& out, int64_t value);

// "x y z", each number as above.
void AppendNumbers(std::string& out, const engine::Vector3& v);

std::string FormatNumber(float value);

}  // namespace exporting
