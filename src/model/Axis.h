#pragma once
// Grid axes. The numbering of SignedAxis is relied on: its unsigned axis is the value modulo 3 and the
// positive directions are 0..2.
#include <cstdint>

enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

enum class SignedAxis : int32_t { PosX = 0, PosY = 1, PosZ = 2, NegX = 3, NegY = 4, NegZ = 5 };
