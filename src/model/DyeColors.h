#pragma once
// The sixteen colours of Minecraft's colour families as our block art paints them, in the game's dye order
// (white, orange, magenta, light blue, yellow, lime, pink, gray, light gray, cyan, purple, blue, brown,
// green, red, black): the dye itself (stained glass, glazed terracotta), concrete and terracotta. The
// atlas tool paints with them and the kinds' flat colours (KindColors) are taken from them.
#include <cstdint>

inline constexpr int kDyeCount = 16;

inline constexpr uint32_t kDyeRgb[kDyeCount] = {0xF9FFFE, 0xF9801D, 0xC74EBD, 0x3AB3DA, 0xFED83D, 0x80C71F,
                                                0xF38BAA, 0x474F52, 0x9D9D97, 0x169C9C, 0x8932B8, 0x3C44AA,
                                                0x835432, 0x5E7C16, 0xB02E26, 0x1D1D21};
inline constexpr uint32_t kConcreteRgb[kDyeCount] = {
    0xCFD5D6, 0xE06101, 0xA9309F, 0x2489C7, 0xF1AF15, 0x5EA918, 0xD5658F, 0x373A3E,
    0x7D7D73, 0x157788, 0x64209C, 0x2D2F8F, 0x603C20, 0x495B24, 0x8E2121, 0x080A0F};
inline constexpr uint32_t kTerracottaRgb[kDyeCount] = {
    0xD1B2A1, 0xA15325, 0x95586C, 0x716C89, 0xBA8523, 0x677534, 0xA14E4E, 0x392A23,
    0x876A61, 0x575B5B, 0x764656, 0x4A3B5B, 0x4D3323, 0x4C532A, 0x8F3D2E, 0x251610};
// Terracotta without a dye.
inline constexpr uint32_t kPlainTerracottaRgb = 0x985E44;
