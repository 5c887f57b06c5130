#pragma once
// The app: its three scenes from their scene files in a window (or headless), run by the scene manager
// until the window closes or the --script ends.
//
// Start-up: the data, cache and asset folders from the options, the settings store read from the data
// folder's settings.json, "AppLaunchCount" counted once, then the window and the first scene ("Menu").
// A script's `click` reaches controls of the active scene and of the objects kept across scenes; its
// `texts` writes what the active scene's labels say.
#include "engine/Application.h"

namespace app {

// Returns the exit status: 0; 1 when the app cannot start (no GL context, a broken scene file: the
// reason goes to standard error) or when the script failed.
int RunApp(const engine::AppOptions& options);

}  // namespace app
