#pragma once
// Whole-buffer gzip and zlib streams over zlib. Decompression is bounded, so a small hostile file cannot
// expand into all of memory; corrupt, truncated or trailing data is a FormatError.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

struct libdeflate_compressor;

namespace formats {

// Deflate is a bare deflate stream with no header or trailer, which DetectCompression never reports: only
// formats that say so hold one (the game's LevelDB blocks).
enum class Compression { None, Gzip, Zlib, Deflate };

// Large enough for a creation of several million blocks, small enough to refuse a zip bomb.
inline constexpr size_t kDefaultMaxDecompressedSize = size_t{512} << 20;

// Default zlib level: the usual balance of size and speed.
inline constexpr int kDefaultCompressionLevel = 6;

// 0x1F starts a gzip stream, 0x78 a zlib stream; anything else is taken as uncompressed data.
Compression DetectCompression(uint8_t firstByte);
// As above; empty data is uncompressed.
Compression DetectCompression(std::span<const uint8_t> bytes);

// level 0 (store) to 9 (smallest).
std::vector<uint8_t> GzipCompress(std::span<const uint8_t> data, int level = kDefaultCompressionLevel);
std::vector<uint8_t> ZlibCompress(std::span<const uint8_t> data, int level = kDefaultCompressionLevel);

// The level of FastGzipCompress for files written while the user waits (a save blocks its frame).
inline constexpr int kFastCompressionLevel = 1;

// Whole-buffer gzip through libdeflate, several times faster than zlib at a like ratio; any gzip reader
// reads the result. level 0 (store) to 12 (smallest).
std::vector<uint8_t> FastGzipCompress(std::span<const uint8_t> data, int level = kFastCompressionLevel);
// The same as a zlib stream.
std::vector<uint8_t> FastZlibCompress(std::span<const uint8_t> data, int level = kFastCompressionLevel);

// FastGzipCompress for many pieces in a row, each its own gzip member (a file of several members reads
// as their contents joined): the compressor is made once, and each member goes into the caller's buffer.
class FastGzipCompressor {
  public:
    // level 0 (store) to 12 (smallest); a FormatError otherwise.
    explicit FastGzipCompressor(int level = kFastCompressionLevel);
    ~FastGzipCompressor();
    FastGzipCompressor(const FastGzipCompressor&) = delete;
    FastGzipCompressor& operator=(const FastGzipCompressor&) = delete;

    // The most bytes the member of `size` bytes of data can take.
    size_t Bound(size_t size) const;
    // Writes the member of `data` to `out`, which has room for Bound(data.size()) bytes; returns its size.
    size_t Compress(std::span<const uint8_t> data, uint8_t* out) const;

  private:
    libdeflate_compressor* compressor_;
};

// A gzip file may hold several members one after another (as gzip itself writes them); they are joined.
std::vector<uint8_t> GzipDecompress(std::span<const uint8_t> data,
                                    size_t maxSize = kDefaultMaxDecompressedSize);
std::vector<uint8_t> ZlibDecompress(std::span<const uint8_t> data,
                                    size_t maxSize = kDefaultMaxDecompressedSize);
std::vector<uint8_t> DeflateDecompress(std::span<const uint8_t> data,
                                       size_t maxSize = kDefaultMaxDecompressedSize);

// Bytes that come a piece at a time (a file read as it is needed), for streams that need not hold them.
class ByteInput {
  public:
    virtual ~ByteInput() = default;
    // Up to `size` of the next bytes into `out`; 0 only at the end.
    virtual size_t Read(uint8_t* out, size_t size) = 0;
    // Exactly how many bytes are still to come.
    virtual uint64_t Left() const = 0;
};

// Gzip or zlib data inflated piece by piece, so that a reader can take a large document through a small
// window instead of holding it whole; uncompressed data passes through. The errors and the bound are those
// of the whole-buffer functions: corrupt or truncated data, bytes after the stream and more than maxSize
// bytes of output are FormatErrors.
class InflatingReader {
  public:
    // Detects the compression (see DetectCompression).
    explicit InflatingReader(std::span<const uint8_t> data, size_t maxSize = kDefaultMaxDecompressedSize);
    InflatingReader(std::span<const uint8_t> data, Compression kind, size_t maxSize);
    // The compressed data read from `input` as it is needed (a piece of some hundred kilobytes at a time);
    // `input` must outlive the reader.
    InflatingReader(ByteInput& input, Compression kind, size_t maxSize);
    ~InflatingReader();
    InflatingReader(const InflatingReader&) = delete;
    InflatingReader& operator=(const InflatingReader&) = delete;

    // Up to `size` of the next bytes into `out`; 0 only once the data is used up.
    size_t Read(uint8_t* out, size_t size);
    // At least as many bytes as can still come out.
    size_t MostRemaining() const;
    bool Finished() const { return finished_; }

  private:
    struct Stream;
    void Start();
    // Gives zlib the next piece of input once it has used the last.
    void Refill();
    // Makes at least `count` bytes of input available to zlib, when that many are left.
    void NeedInput(size_t count);
    // Input not yet inflated.
    uint64_t InputLeft() const;

    std::span<const uint8_t> data_;
    ByteInput* input_ = nullptr;  // when the data comes in pieces
    std::vector<uint8_t> piece_;  // the piece of input_ at hand
    Compression kind_;
    size_t maxSize_;
    size_t offset_ = 0;    // of the input handed on so far
    size_t produced_ = 0;  // output bytes so far
    bool finished_ = false;
    std::unique_ptr<Stream> stream_;
};

// A gzip stream made piece by piece, so that a large document is compressed as it is encoded instead of
// being held whole with its compressed copy: each Write's bytes are deflated and what comes out is handed
// to `sink` in pieces of up to about a megabyte. The bytes equal GzipCompress's of all the input at once.
class GzipWriter {
  public:
    using Sink = std::function<void(std::span<const uint8_t>)>;
    // level 0 (store) to 9 (smallest); a FormatError otherwise.
    explicit GzipWriter(Sink sink, int level = kDefaultCompressionLevel);
    ~GzipWriter();
    GzipWriter(const GzipWriter&) = delete;
    GzipWriter& operator=(const GzipWriter&) = delete;

    void Write(std::span<const uint8_t> bytes);
    // Ends the stream (its trailer included); nothing may be written after.
    void Finish();

  private:
    struct Stream;
    void Deflate(std::span<const uint8_t> bytes, bool finish);

    Sink sink_;
    std::vector<uint8_t> out_;
    std::unique_ptr<Stream> stream_;
    bool finished_ = false;
};

// Detects the compression and undoes it; uncompressed data is returned as it is (checked against maxSize
// too, so that every path has the same bound).
std::vector<uint8_t> Decompress(std::span<const uint8_t> data, size_t maxSize = kDefaultMaxDecompressedSize);

}  // namespace formats
