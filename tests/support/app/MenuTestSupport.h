#pragma once
// Helpers of the scripted menu runs: the way to the root menu and the browser, leaving the editor,
// local creations copied from the packaged featured ones, and the script steps that write screenshots
// (kept with CUBEHARBOR_KEEP_SCREENSHOTS=DIR) and visible labels.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "AppTestSupport.h"

namespace app::test {

inline const std::string kToRootMenu = "frames 3\nclick StartButton\nframes 20\n";
inline const std::string kToMyCreations = kToRootMenu + "click BrowseCreationsButton\nframes 20\n";

// The editor's way out through its options: save under the name in the field, back to the menu.
std::string SaveAndLeaveEditor(const std::string& name = "");
// A local creation in the data folder of `dir`: a copy of a packaged featured creation under `id`.
void AddCreation(const TempFolder& dir, const std::string& featured, const std::string& id);
// The name in a local creation's metadata.
std::string NameOf(const TempFolder& dir, const std::string& id);
std::string Shot(const TempFolder& dir, const std::string& name);
std::string TextsStep(const TempFolder& dir, const std::string& name);
// The first label of that object name, or "<none>".
std::string TextOf(const std::multimap<std::string, std::string>& texts, const std::string& object);

inline void ExpectRun(const RunResult& run) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace app::test
