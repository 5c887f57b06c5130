#pragma once
// The packaged fonts as the default of every text: the pixel face, with a full face behind it for the
// characters the pixel face lacks. Logged and left unset when the files are missing.
namespace app {
void EnsureDefaultFont();
}
