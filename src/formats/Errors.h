#pragma once
// The errors that cross module boundaries. Both carry a message a user can read; callers that end a routine
// on failure catch them there and show or log the message.
#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

namespace formats {

// Outside data that is not what it claims to be: malformed NBT, a corrupt compressed stream, a tag of the
// wrong type, a required tag that is missing.
class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The file system or another outside resource refused: a file that cannot be opened, read, written or
// renamed. Where the system said why, its error code comes along, so that a screen can tell the user
// what to do about it (IOProblemOf).
class IOError : public std::runtime_error {
  public:
    explicit IOError(const std::string& message, std::error_code code = {})
        : std::runtime_error(message), code_(code) {}
    const std::error_code& code() const { return code_; }

  private:
    std::error_code code_;
};

// The code of an errno value.
inline std::error_code ErrnoCode(int error) {
    return {error, std::generic_category()};
}

// What a failed file operation comes to for the one who asked for it.
enum class IOProblem {
    NoSpace,     // the disk (or the user's quota) is full
    NotAllowed,  // the folder is read-only or not the user's to write into
    Other,
};
// The problem an exception reports: an IOError's code decides, anything else is Other.
inline IOProblem IOProblemOf(const std::exception& error) {
    const auto* io = dynamic_cast<const IOError*>(&error);
    if (!io || !io->code()) return IOProblem::Other;
    const std::error_condition condition = io->code().default_error_condition();
    if (condition == std::errc::no_space_on_device || condition.value() == EDQUOT) return IOProblem::NoSpace;
    if (condition == std::errc::permission_denied || condition == std::errc::read_only_file_system ||
        condition == std::errc::operation_not_permitted)
        return IOProblem::NotAllowed;
    return IOProblem::Other;
}

}  // namespace formats
