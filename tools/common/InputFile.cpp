/*
 * Reads a file whole through a string stream, in binary mode so line endings reach the caller
 * unchanged.
 */
#include "common/InputFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

std::string ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace assetgen
