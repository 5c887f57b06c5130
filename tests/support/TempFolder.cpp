/*
 * Creates a uniquely named directory when constructed, throws if that fails, and deletes the tree
 * when destroyed.
 */
#include "support/TempFolder.h"

#include "support/Files.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace test_support {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "cubeharbor-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a scratch folder: " + std::string(std::strerror(errno)));
    // mkdtemp has replaced the X's in the buffer with the real name.
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal cannot throw from the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::List() const {
    return ListNames(path_);
}

}  // namespace test_support
