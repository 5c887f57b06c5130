#pragma once
// The app: the editor scene with its panel in a window (or headless), driven by the frame loop until
// the window closes or the --script ends.
#include "engine/Application.h"

namespace app {

// Points the data, cache and asset folders at the options' folders, then runs the app. Returns the exit
// status: 0, 1 when the app cannot start (no GL context; the reason goes to standard error) or when
// the script failed.
int RunEditorApp(const engine::AppOptions& options);

}  // namespace app
