/*
 * Opens a ZIP archive from a path or from memory through libzip, vets and lists its entries once,
 * then serves their contents. Both constructors end in ListEntriesOrClose, so a constructed object
 * has passed the checks in ListEntries. Read and Extract differ only in the sink they hand to
 * Stream, which does the bounded reading. An index into entries_ is also libzip's index of that
 * entry, so the list must keep the archive's order without gaps.
 */
#include "formats/ZipReader.h"

#include <sys/stat.h>
#include <zip.h>

#include <set>

#include "formats/Errors.h"
#include "formats/OutputFile.h"
#include "formats/Zip.h"

namespace formats {

namespace {

constexpr size_t kPieceSize = 64 * 1024;

// The text libzip returns belongs to the error object, so it is copied into a string before
// zip_error_fini releases it.
std::string ErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// An open failure on a file that is there means it is no archive.
[[noreturn]] void ThrowOpenError(const std::string& name, int code) {
    const std::string why = ErrorText(code);
    // Trouble reaching the bytes or getting memory becomes an IOError; other codes are blamed on
    // the content and become a FormatError.
    if (code == ZIP_ER_OPEN || code == ZIP_ER_READ || code == ZIP_ER_MEMORY)
        throw IOError("cannot open the archive " + name + ": " + why);
    throw FormatError(name + " is not a ZIP archive that can be read: " + why);
}

}  // namespace

ZipReader::ZipReader(const std::filesystem::path& archive) : name_(archive.filename().string()) {
    struct stat info {};
    if (::stat(archive.c_str(), &info) != 0) throw IOError("cannot open the archive " + archive.string());
    // stat follows links, so a link to a regular file passes, while a folder or a pipe is refused
    // before libzip opens it.
    if (!S_ISREG(info.st_mode)) throw IOError(archive.string() + " is not a regular file");
    int code = 0;
    archive_ = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive_) ThrowOpenError(name_, code);
    ListEntriesOrClose();
}

ZipReader::ZipReader(std::span<const uint8_t> bytes) : name_("the archive") {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip that it does not own the buffer and must not free it.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source) archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // One error object serves both steps, so the code tells why either the source or the archive
    // failed; it is read before zip_error_fini clears it.
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!archive_) {
        // A successful open passes the source to the archive, but after a failed one it still
        // belongs to this constructor.
        if (source) zip_source_free(source);
        ThrowOpenError(name_, code);
    }
    ListEntriesOrClose();
}

void ZipReader::ListEntriesOrClose() {
    // A constructor that throws runs no destructor: the archive refused is closed here.
    try {
        ListEntries();
    } catch (...) {
        zip_discard(archive_);
        archive_ = nullptr;
        throw;
    }
}

ZipReader::~ZipReader() {
    if (archive_) zip_discard(archive_);
}

void ZipReader::ListEntries() {
    // The checks below throw messages about the entry alone; the catch at the end puts the
    // archive's name in front.
    try {
        const zip_int64_t count = zip_get_num_entries(archive_, 0);
        std::set<std::string, std::less<>> seen;
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t stat;
            zip_stat_init(&stat);
            if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
                !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
                throw FormatError("an entry cannot be read: " + std::string(zip_strerror(archive_)));
            Entry entry;
            entry.name = stat.name;
            entry.size = stat.size;
            entry.folder = !entry.name.empty() && entry.name.back() == '/';
            // The slash goes before the checks below, so a folder "a/" and a file "a" count as the
            // same name and are refused as a duplicate.
            if (entry.folder) entry.name.pop_back();
            CheckZipEntryName(entry.name);
            zip_uint8_t system = 0;
            zip_uint32_t attributes = 0;
            // Entries made on Unix keep the file mode in the upper 16 bits: attributes 0xA1FF0000
            // give mode 0xA1FF, octal 120777, a symbolic link.
            if (zip_file_get_external_attributes(archive_, static_cast<zip_uint64_t>(i), 0, &system,
                                                 &attributes) == 0 &&
                system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16))
                throw FormatError("the entry \"" + entry.name + "\" is a symbolic link");
            if (!seen.insert(entry.name).second)
                throw FormatError("the entry \"" + entry.name + "\" appears twice");
            entries_.push_back(std::move(entry));
        }
    } catch (const FormatError& error) {
        throw FormatError(name_ + " cannot be taken in: " + error.what());
    }
}

// Folders are passed over, and since names are unique at most one file can match.
std::optional<size_t> ZipReader::Find(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name && !entries_[i].folder) return i;
    return std::nullopt;
}

template <class Sink>
void ZipReader::Stream(size_t entry, uint64_t maxSize, Sink&& sink) const {
    const Entry& e = entries_.at(entry);
    const std::string where = name_ + ": \"" + e.name + "\"";
    // The declared size is held against the limit before any data is read; the loop below then
    // holds the data to the declared size.
    if (e.size > maxSize)
        throw FormatError(where + " is " + std::to_string(e.size) + " bytes, more than the " +
                          std::to_string(maxSize) + " it may be");
    zip_file_t* file = zip_fopen_index(archive_, entry, 0);
    if (!file) throw FormatError(where + " cannot be opened: " + zip_strerror(archive_));
    struct Closer {
        zip_file_t* file;
        ~Closer() { zip_fclose(file); }
    } closer{file};
    std::vector<uint8_t> piece(kPieceSize);
    uint64_t total = 0;
    for (;;) {
        // Reading goes on until zip_fread returns 0, because libzip compares the checksum when it
        // reaches the end of the data.
        const zip_int64_t got = zip_fread(file, piece.data(), piece.size());
        if (got < 0) throw FormatError(where + " is damaged: " + zip_file_strerror(file));
        if (got == 0) break;
        total += static_cast<uint64_t>(got);
        // Checked before the piece is passed on, so the sink gets at most e.size bytes and thus at
        // most maxSize.
        if (total > e.size) throw FormatError(where + " holds more bytes than the archive says");
        sink(std::span<const uint8_t>(piece.data(), static_cast<size_t>(got)));
    }
    if (total != e.size) throw FormatError(where + " holds fewer bytes than the archive says");
}

std::vector<uint8_t> ZipReader::Read(size_t entry, uint64_t maxSize) const {
    std::vector<uint8_t> bytes;
    Stream(entry, maxSize,
           [&](std::span<const uint8_t> piece) { bytes.insert(bytes.end(), piece.begin(), piece.end()); });
    return bytes;
}

void ZipReader::Extract(size_t entry, const std::filesystem::path& file, uint64_t maxSize) const {
    OutputFile out(file);
    Stream(entry, maxSize, [&](std::span<const uint8_t> piece) { out.Write(piece); });
    // Reached only when Stream has returned normally; an entry that proves damaged halfway throws
    // past the commit.
    out.Commit();
}

}  // namespace formats
