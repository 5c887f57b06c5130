#pragma once
// The independent readers in tests/judges/ (Node scripts over npm packages) that tell whether our files
// are what other software reads.
#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

// tests/judges/<name> in the source tree.
std::filesystem::path JudgeScript(std::string_view name);
// Whether the judges' npm package is installed (by scripts/deps).
bool JudgePackageInstalled(std::string_view package);

enum class NbtByteOrder { BigEndian, LittleEndian };
// prismarine-nbt's canonical text of an NBT file, compressed or not (tests/judges/nbt-dump.mjs); fails the
// test when the judge is missing or cannot read the file.
std::string NbtJudgeDump(const std::filesystem::path& file, NbtByteOrder order);

}  // namespace test_support
