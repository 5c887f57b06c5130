/*
 * Collects entries in a libzip handle and does the real work in Commit, where zip_close reads the
 * sources, compresses them and writes the temporary file that is then renamed. Until then, added
 * files must stay readable, and added bytes are held in buffers_. AddFile and AddBytes check the
 * name, make a source and pass it to AddSource, which registers it under the shared options. A
 * non-null archive_ means the writer still accepts entries; Discard and a successful close reset
 * it.
 */
#include "formats/Zip.h"

#include <zip.h>

#include <algorithm>
#include <system_error>

#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/Progress.h"

namespace formats {

void CheckZipEntryName(std::string_view name) {
    auto fail = [&](const char* why) {
        throw FormatError("invalid ZIP entry name \"" + std::string(name) + "\": " + why);
    };
    if (name.empty()) fail("empty");
    if (name.front() == '/') fail("absolute");
    if (name.find('\\') != std::string_view::npos) fail("contains a backslash");
    size_t start = 0;
    // `<=` lets a trailing slash be seen: for "a/" the second round starts at 2, the length, and
    // finds an empty part. For "a/b" the parts are "a" and "b", and start becomes 4, which ends
    // the loop.
    while (start <= name.size()) {
        size_t end = std::min(name.find('/', start), name.size());
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") fail("has an empty, \".\" or \"..\" part");
        start = end + 1;
    }
}

namespace {

// An archive with no entries: libzip writes nothing at all in that case, but it is a valid ZIP file.
constexpr uint8_t kEmptyArchive[22] = {0x50, 0x4B, 0x05, 0x06};

}  // namespace

ZipWriter::ZipWriter(std::filesystem::path destination) : ZipWriter(std::move(destination), Options{}) {}

ZipWriter::ZipWriter(std::filesystem::path destination, Options options)
    : destination_(std::move(destination)), options_(options) {
    // Checked before anything is opened, and also when `store` is set, although the level is then
    // not used.
    if (options_.compressionLevel < 1 || options_.compressionLevel > 9) {
        throw FormatError("ZIP compression level " + std::to_string(options_.compressionLevel) +
                          " is not between 1 and 9");
    }
    // Fixed once here, so entries added at different moments carry the same time.
    if (!options_.modificationTime) options_.modificationTime = std::time(nullptr);
    temporary_ = TemporarySiblingPath(destination_);
    int error = 0;
    // ZIP_EXCL makes the open fail if something already exists under the temporary name.
    archive_ = zip_open(temporary_.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archive_) {
        zip_error_t details;
        zip_error_init_with_code(&details, error);
        std::string message = zip_error_strerror(&details);
        zip_error_fini(&details);
        throw IOError("cannot create the archive \"" + destination_.string() + "\": " + message);
    }
}

ZipWriter::~ZipWriter() {
    Discard();
}

// May run repeatedly: a null archive_ skips zip_discard, and a missing temporary file is ignored.
// After a successful Commit the file has been renamed away, so the destructor's call removes
// nothing.
void ZipWriter::Discard() {
    if (archive_) {
        zip_discard(archive_);
        archive_ = nullptr;
    }
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

// Takes charge of `source`: zip_file_add takes ownership when it succeeds, while the duplicate and
// failure paths before that must free it here. A null source means its creation failed, and the
// reason is read from the archive.
int64_t ZipWriter::AddSource(std::string_view entryName, zip_source_t* source) {
    if (!archive_) throw IOError("the archive \"" + destination_.string() + "\" is already finished");
    if (!source) throw IOError("cannot add \"" + std::string(entryName) + "\": " + zip_strerror(archive_));
    // The name is copied into a std::string because libzip needs a terminating zero, which a
    // string_view does not promise.
    if (zip_name_locate(archive_, std::string(entryName).c_str(), 0) >= 0) {
        zip_source_free(source);
        throw FormatError("the archive already has an entry \"" + std::string(entryName) + "\"");
    }
    zip_int64_t index = zip_file_add(archive_, std::string(entryName).c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        throw IOError("cannot add \"" + std::string(entryName) + "\": " + zip_strerror(archive_));
    }
    auto entry = static_cast<zip_uint64_t>(index);
    const zip_int32_t method = options_.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    if (zip_set_file_compression(archive_, entry, method,
                                 static_cast<zip_uint32_t>(options_.store ? 0 : options_.compressionLevel)) !=
            0 ||
        zip_file_set_mtime(archive_, entry, *options_.modificationTime, 0) != 0) {
        throw IOError("cannot set up \"" + std::string(entryName) + "\": " + zip_strerror(archive_));
    }
    // Commit uses this count to recognise an archive without entries.
    ++entries_;
    return index;
}

void ZipWriter::AddFile(std::string_view entryName, const std::filesystem::path& source) {
    CheckZipEntryName(entryName);
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error)) {
        throw IOError("cannot add \"" + source.string() + "\" to the archive: not a readable file");
    }
    // Tested here as well as in AddSource, because zip_source_file uses archive_ while the
    // arguments are evaluated, before AddSource runs.
    if (!archive_) throw IOError("the archive \"" + destination_.string() + "\" is already finished");
    AddSource(entryName, zip_source_file(archive_, source.c_str(), 0, 0));
}

void ZipWriter::AddBytes(std::string_view entryName, std::vector<uint8_t> bytes) {
    CheckZipEntryName(entryName);
    if (!archive_) throw IOError("the archive \"" + destination_.string() + "\" is already finished");
    // The final 0 tells libzip not to free the data, and it keeps the pointer without copying. A
    // std::list does not move its elements as it grows, so earlier pointers stay valid.
    const std::vector<uint8_t>& kept = buffers_.emplace_back(std::move(bytes));
    try {
        AddSource(entryName, zip_source_buffer(archive_, kept.data(), kept.size(), 0));
    } catch (...) {
        buffers_.pop_back();
        throw;
    }
}

void ZipWriter::AddDirectoryTree(const std::filesystem::path& root) {
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        throw IOError("cannot archive \"" + root.string() + "\": not a folder");
    }
    std::vector<std::filesystem::path> files;
    // Linked folders are not entered by default, but a link to a regular file counts as a file.
    std::filesystem::recursive_directory_iterator it(root, error), end;
    for (; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) files.push_back(it->path());
    }
    // Files are gathered before any is added, so a listing that breaks off adds nothing.
    if (error) throw IOError("cannot list \"" + root.string() + "\": " + error.message());
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        // With root "/w", the file "/w/db/a.txt" becomes "db/a.txt"; generic_string supplies the
        // "/" separators that CheckZipEntryName expects.
        AddFile(file.lexically_relative(root).generic_string(), file);
    }
}

void ZipWriter::Commit() {
    if (!archive_) throw IOError("the archive \"" + destination_.string() + "\" is already finished");
    if (entries_ == 0) {
        // Closes the handle first, so the writer counts as finished even if writing the empty
        // archive throws.
        Discard();
        WriteFileAtomically(destination_, kEmptyArchive);
        return;
    }
    // The archive is compressed and written inside zip_close: its progress goes to the calling thread's
    // report, and a request to stop ends it there.
    zip_register_progress_callback_with_state(
        archive_, 0.01, [](zip_t*, double done, void*) { NoteProgress(done, 1.0); }, nullptr, nullptr);
    // An exception must not pass through libzip's C frames, so the callback returns 1 to stop and
    // Cancelled is thrown after zip_close has returned.
    zip_register_cancel_callback_with_state(
        archive_, [](zip_t*, void*) { return CancelRequested() ? 1 : 0; }, nullptr, nullptr);
    if (zip_close(archive_) != 0) {
        // Copied before Discard, because the text belongs to the handle, which stays open when
        // zip_close fails.
        std::string message = zip_strerror(archive_);
        Discard();
        if (CancelRequested()) throw Cancelled();
        throw IOError("cannot write the archive \"" + destination_.string() + "\": " + message);
    }
    // A successful zip_close has freed the handle, so the pointer is dropped before Discard can
    // run again. The sources have been read by now, so the buffers can go too.
    archive_ = nullptr;
    buffers_.clear();
    std::error_code error;
    std::filesystem::rename(temporary_, destination_, error);
    if (error) {
        Discard();
        throw IOError("cannot replace \"" + destination_.string() + "\": " + error.message());
    }
}

void ZipDirectory(const std::filesystem::path& sourceFolder, const std::filesystem::path& destination,
                  ZipWriter::Options options) {
    // If either step throws, the writer's destructor removes the temporary archive.
    ZipWriter writer(destination, options);
    writer.AddDirectoryTree(sourceFolder);
    writer.Commit();
}

}  // namespace formats
