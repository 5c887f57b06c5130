#pragma once
// The packaged fonts as the default of every text: the pixel face, with a full face behind it for the
// characters the pixel face lacks. Logged and left unset when the files are missing.
namespace app {
// DotGothic16 is drawn on a grid of 16 dots to the em: texts are crisp at 16, 32, 48 ... pixels.
inline constexpr int kPixelGrid = 16;
void EnsureDefaultFont();
}  // namespace app
