#pragma once
// Where every file we write goes through. What happens depends on what the destination is:
// - a regular file, or nothing yet: the bytes go to an unnamed temporary file in the same folder (O_TMPFILE;
//   a named scratch file where the file system has none) that takes the destination's place only on
//   Commit, so a failure or a kill never leaves a half-written file. A new file is linked straight under
//   its name, so nothing at all can remain; an existing one is replaced through a scratch name and a
//   rename, and the scratch file a kill between the two leaves is swept by the next writer into that
//   folder (formats/Scratch.h);
// - a symbolic link: written through to the file it points to, replaced in that file's folder as above;
// - a FIFO, a character device, or the path "-" (standard output): streamed straight in, since such a
//   node cannot be replaced without breaking whoever reads it;
// - anything else (a folder, a block device, a socket): refused with IOError.
// New files get the user's normal permissions (0666 less the umask).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace formats {

class OutputFile {
  public:
    struct Options {
        bool sync = false;    // fsync before the file takes the destination's place
        bool streams = true;  // false: a FIFO, a device or "-" is refused too (files of our own)
    };

    // Opens the destination as described above. Throws IOError.
    explicit OutputFile(std::filesystem::path destination);
    OutputFile(std::filesystem::path destination, Options options);
    // Without a successful Commit a replaced destination is untouched (a stream keeps what it received).
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(std::span<const uint8_t> bytes);
    void Write(const void* data, size_t size) { Write({static_cast<const uint8_t*>(data), size}); }
    void Write(std::string_view text) { Write(text.data(), text.size()); }
    // Puts the file in place (or ends the stream). Throws IOError; the output is closed either way.
    void Commit();

    // True when the destination is streamed rather than replaced.
    bool Streamed() const { return streamed_; }

  private:
    void OpenReplacement();
    void OpenStream();
    void Discard();
    void Fail(const char* what, int error);

    std::filesystem::path destination_;  // as given, for messages
    std::filesystem::path target_;       // after following symbolic links
    Options options_;
    int fd_ = -1;
    bool streamed_ = false;
    bool unnamed_ = false;             // O_TMPFILE: no name until Commit links one
    std::filesystem::path temporary_;  // the named scratch file otherwise
};

}  // namespace formats
