#pragma once
// The errors that cross module boundaries. Both carry a message a user can read; callers that end a routine
// on failure catch them there and show or log the message.
#include <stdexcept>
#include <string>

namespace formats {

// Outside data that is not what it claims to be: malformed NBT, a corrupt compressed stream, a tag of the
// wrong type, a required tag that is missing.
class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The file system or another outside resource refused: a file that cannot be opened, read, written or
// renamed.
class IOError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace formats
