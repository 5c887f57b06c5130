/*
 * Turns bytes into gzip or zlib streams and back, and inflates bare deflate too. All inflating
 * runs through InflatingReader::Read, which feeds zlib from a span or a ByteInput, holds the
 * output to maxSize_ and joins gzip members; the whole-buffer functions loop over it in
 * DecompressStream. Compression uses either zlib, in CompressStream for whole buffers and in
 * GzipWriter for a stream, or libdeflate, which takes a buffer in one call. zlib counts in 32
 * bits, so larger data reaches it in chunks of at most kMaxChunk.
 */
#include "formats/Compression.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "formats/Errors.h"

namespace formats {

namespace {

constexpr int kZlibWindowBits = 15;
constexpr int kGzipWindowBits = 15 + 16;  // zlib's way of asking for a gzip header and trailer
constexpr int kDeflateWindowBits = -15;   // and for a bare stream
constexpr size_t kMaxChunk = UINT_MAX;    // z_stream counts in uInt

const char* StreamName(Compression kind) {
    switch (kind) {
        case Compression::Gzip:
            return "gzip";
        case Compression::Deflate:
            return "deflate";
        default:
            return "zlib";
    }
}

// The window bits also fix the wrapper zlib expects: 31 demands a gzip header, 15 a zlib one and
// -15 none, so data of another kind fails in inflate.
int InflateWindowBits(Compression kind) {
    switch (kind) {
        case Compression::Gzip:
            return kGzipWindowBits;
        case Compression::Deflate:
            return kDeflateWindowBits;
        default:
            return kZlibWindowBits;
    }
}

// Hands zlib the next piece of a span that may be larger than uInt can count.
class InputFeed {
  public:
    explicit InputFeed(std::span<const uint8_t> data) : data_(data) {}
    // Does nothing while zlib has unread input, since moving next_in then would skip it. 5 GiB go
    // out as 4294967295 bytes and then 1073741825.
    void Refill(z_stream& stream) {
        if (stream.avail_in > 0 || offset_ == data_.size()) return;
        size_t chunk = std::min(kMaxChunk, data_.size() - offset_);
        stream.next_in = const_cast<Bytef*>(data_.data() + offset_);
        stream.avail_in = static_cast<uInt>(chunk);
        offset_ += chunk;
    }
    bool Exhausted(const z_stream& stream) const { return stream.avail_in == 0 && offset_ == data_.size(); }
    size_t Remaining(const z_stream& stream) const { return stream.avail_in + (data_.size() - offset_); }

  private:
    std::span<const uint8_t> data_;
    size_t offset_ = 0;
};

// Points zlib at free space at the end of `out`, growing it (up to limit bytes) when it is full. Leaves
// avail_out at 0 when the limit is reached.
void ProvideOutput(z_stream& stream, std::vector<uint8_t>& out, size_t limit) {
    if (stream.avail_out > 0) return;
    // Kept as an offset because resize may move the buffer and leave next_out dangling; next_out
    // is set again from it below.
    size_t written = out.empty() ? 0 : static_cast<size_t>(stream.next_out - out.data());
    if (written == out.size()) {
        size_t grown = std::min(limit, std::max<size_t>(out.size() * 2, 64 * 1024));
        if (grown <= written) return;
        out.resize(grown);
    }
    stream.next_out = out.data() + written;
    stream.avail_out = static_cast<uInt>(std::min(kMaxChunk, out.size() - written));
}

// The expected decompressed size, so that the output rarely needs to grow. A gzip trailer ends with the size
// modulo 2^32; it is outside data, so it is trusted only up to deflate's largest possible ratio (about
// 1032:1).
size_t SizeHint(std::span<const uint8_t> data, Compression kind) {
    constexpr size_t kMaxRatio = 1032;
    size_t guess = data.size() * 4;
    // The smallest gzip member has 18 bytes: 10 of header, 2 of deflate data, 8 of trailer. With
    // several members only the last one's size is read, so the hint can fall short and the caller
    // must be able to grow its buffer.
    if (kind == Compression::Gzip && data.size() >= 18) {
        const uint8_t* end = data.data() + data.size();
        // One byte more than expected, so that filling the buffer does not trigger a last regrowth.
        guess = (size_t{end[-4]} | size_t{end[-3]} << 8 | size_t{end[-2]} << 16 | size_t{end[-1]} << 24) + 1;
    }
    size_t bound = data.size() > SIZE_MAX / kMaxRatio ? SIZE_MAX : data.size() * kMaxRatio;
    return std::max<size_t>(std::min(guess, bound), 1024);
}

// Feeds input with Z_NO_FLUSH until zlib has taken it all, then repeats Z_FINISH until
// Z_STREAM_END. Empty data goes straight to Z_FINISH and still gives a complete stream.
std::vector<uint8_t> CompressStream(std::span<const uint8_t> data, int level, Compression kind) {
    z_stream stream{};
    int bits = kind == Compression::Gzip ? kGzipWindowBits : kZlibWindowBits;
    if (level < 0 || level > 9 ||
        deflateInit2(&stream, level, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw FormatError(std::string("cannot start ") + StreamName(kind) + " compression at level " +
                          std::to_string(level));
    }
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(std::min(data.size(), kMaxChunk))));
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(std::min(out.size(), kMaxChunk));
    InputFeed feed(data);
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        feed.Refill(stream);
        ProvideOutput(stream, out, SIZE_MAX);
        result = deflate(&stream, feed.Exhausted(stream) ? Z_FINISH : Z_NO_FLUSH);
        // Z_BUF_ERROR only means that this pass made no progress; the next one brings input or
        // room, so it must not end the loop.
        if (result == Z_STREAM_ERROR) break;
    }
    size_t produced = static_cast<size_t>(stream.next_out - out.data());
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw FormatError(std::string(StreamName(kind)) + " compression failed");
    out.resize(produced);
    return out;
}

}  // namespace

struct InflatingReader::Stream {
    z_stream z{};
};

InflatingReader::InflatingReader(std::span<const uint8_t> data, size_t maxSize)
    : InflatingReader(data, DetectCompression(data), maxSize) {}

InflatingReader::InflatingReader(std::span<const uint8_t> data, Compression kind, size_t maxSize)
    : data_(data), kind_(kind), maxSize_(maxSize) {
    Start();
}

InflatingReader::InflatingReader(ByteInput& input, Compression kind, size_t maxSize)
    : input_(&input), kind_(kind), maxSize_(maxSize) {
    if (kind_ != Compression::None) piece_.resize(size_t{256} << 10);
    Start();
}

// For None stream_ stays null, which InputLeft and the destructor test for.
void InflatingReader::Start() {
    if (kind_ == Compression::None) return;
    stream_ = std::make_unique<Stream>();
    if (inflateInit2(&stream_->z, InflateWindowBits(kind_)) != Z_OK) {
        stream_.reset();
        throw FormatError(std::string("cannot start ") + StreamName(kind_) + " decompression");
    }
}

InflatingReader::~InflatingReader() {
    if (stream_) inflateEnd(&stream_->z);
}

// Includes the bytes zlib holds but has not read. Read relies on 0 here to tell the end of the
// data from a gap between pieces.
uint64_t InflatingReader::InputLeft() const {
    const uint64_t held = stream_ ? stream_->z.avail_in : 0;
    return held + (input_ ? input_->Left() : data_.size() - offset_);
}

// With 1000 compressed bytes left the bound is 1000 * 1032 + 65536 = 1097536, cut to what maxSize_
// still allows. The inner min keeps that subtraction from wrapping once produced_ has passed
// maxSize_.
size_t InflatingReader::MostRemaining() const {
    // Deflate expands at most about 1032:1; zlib may also hold up to a window's worth decoded.
    constexpr uint64_t kMaxRatio = 1032, kHeld = uint64_t{1} << 16;
    const uint64_t input = InputLeft();
    if (kind_ == Compression::None) return static_cast<size_t>(std::min<uint64_t>(input, SIZE_MAX));
    const uint64_t bound = input > (SIZE_MAX - kHeld) / kMaxRatio ? SIZE_MAX : input * kMaxRatio + kHeld;
    return static_cast<size_t>(std::min<uint64_t>(bound, maxSize_ - std::min(maxSize_, produced_)));
}

// Unread input must be left alone: with input_, the next piece overwrites piece_, where next_in
// still points.
void InflatingReader::Refill() {
    z_stream& z = stream_->z;
    if (z.avail_in > 0) return;
    if (input_) {
        z.next_in = piece_.data();
        z.avail_in = static_cast<uInt>(input_->Read(piece_.data(), piece_.size()));
        return;
    }
    if (offset_ == data_.size()) return;
    const size_t chunk = std::min(kMaxChunk, data_.size() - offset_);
    z.next_in = const_cast<Bytef*>(data_.data() + offset_);
    z.avail_in = static_cast<uInt>(chunk);
    offset_ += chunk;
}

// Read compares the two bytes that open a further gzip member, but with input_ the first may be
// the last byte of piece_. It is then moved to the front and up to 262143 more are read behind it.
// Fewer than count may be there on return if the input ends, so the caller checks avail_in again.
void InflatingReader::NeedInput(size_t count) {
    Refill();
    z_stream& z = stream_->z;
    if (!input_ || z.avail_in >= count) return;
    // The bytes at hand to the piece's front, and more after them.
    std::memmove(piece_.data(), z.next_in, z.avail_in);
    z.next_in = piece_.data();
    while (z.avail_in < count) {
        const size_t got = input_->Read(piece_.data() + z.avail_in, piece_.size() - z.avail_in);
        if (got == 0) return;
        z.avail_in += static_cast<uInt>(got);
    }
}

// For compressed data, calls inflate until out is full (or kMaxChunk bytes are written) or the
// stream ends. A buffer filled exactly by the last bytes can leave finished_ false; the next call
// then finds the end and returns 0.
size_t InflatingReader::Read(uint8_t* out, size_t size) {
    if (kind_ == Compression::None) {
        const size_t step = static_cast<size_t>(std::min<uint64_t>(size, InputLeft()));
        if (produced_ + step > maxSize_)
            throw FormatError("data exceeds the limit of " + std::to_string(maxSize_) + " bytes");
        if (input_) {
            const size_t got = input_->Read(out, step);
            produced_ += got;
            return got;
        }
        std::memcpy(out, data_.data() + offset_, step);
        offset_ += step;
        produced_ += step;
        return step;
    }
    if (finished_ || size == 0) return 0;
    const std::string name = StreamName(kind_);
    z_stream& z = stream_->z;
    z.next_out = out;
    z.avail_out = static_cast<uInt>(std::min(size, kMaxChunk));
    while (z.avail_out > 0) {
        Refill();
        const uInt before = z.avail_out;
        const int result = inflate(&z, Z_NO_FLUSH);
        // produced_ runs on across calls and gzip members, so joined members share one limit.
        // inflate may pass the limit before the check, but only within the caller's buffer.
        produced_ += before - z.avail_out;
        if (produced_ > maxSize_)
            throw FormatError("decompressed " + name + " data exceeds the limit of " +
                              std::to_string(maxSize_) + " bytes");
        if (result == Z_STREAM_END) {
            const uint64_t remaining = InputLeft();
            if (remaining == 0) {
                finished_ = true;
                break;
            }
            NeedInput(2);
            // Concatenated gzip members form one file; anything else after the stream is foreign.
            if (kind_ == Compression::Gzip && z.avail_in >= 2 && z.next_in[0] == 0x1F &&
                z.next_in[1] == 0x8B) {
                // inflateReset leaves the input and output positions alone, so the next member's
                // bytes follow directly. An empty member adds nothing and the loop goes on, so a
                // return of 0 still means the end.
                inflateReset(&z);
                continue;
            }
            throw FormatError("unexpected data after the " + name + " stream: " + std::to_string(remaining) +
                              (remaining == 1 ? " byte" : " bytes"));
        }
        // The loop guarantees room for output, so Z_BUF_ERROR means that zlib lacks input. Empty
        // input ends here too.
        if (result == Z_BUF_ERROR && InputLeft() == 0) throw FormatError(name + " data is truncated");
        // Z_DATA_ERROR covers a wrong checksum as well; Z_NEED_DICT asks for a preset dictionary,
        // which this reader has no way to supply.
        if (result == Z_DATA_ERROR || result == Z_NEED_DICT || result == Z_STREAM_ERROR)
            throw FormatError(name + " data is corrupt" + (z.msg ? std::string(" (") + z.msg + ")" : ""));
        if (result == Z_MEM_ERROR) throw FormatError("out of memory while decompressing " + name + " data");
    }
    return static_cast<size_t>(z.next_out - out);
}

namespace {

std::vector<uint8_t> DecompressStream(std::span<const uint8_t> data, size_t maxSize, Compression kind) {
    InflatingReader reader(data, kind, maxSize);
    // The byte beyond maxSize lets Read overrun the limit and throw on data that is too long, and
    // find the end of data that just fits. SIZE_MAX stays as it is, since adding 1 would wrap to
    // 0.
    std::vector<uint8_t> out(std::min(maxSize == SIZE_MAX ? maxSize : maxSize + 1, SizeHint(data, kind)));
    size_t produced = 0;
    for (;;) {
        if (produced == out.size()) {
            // Asked before growing, so that a stream known to have ended exactly at the buffer's
            // end does not double it for nothing.
            if (reader.Finished()) break;
            out.resize(std::max<size_t>(out.size() * 2, 64 * 1024));
        }
        const size_t read = reader.Read(out.data() + produced, out.size() - produced);
        if (read == 0) break;
        produced += read;
    }
    out.resize(produced);
    // Gives memory back when the slack exceeds a quarter of the data: 1000 bytes in 1024 stay as
    // they are, 100 bytes in 1024 are shrunk.
    if (out.capacity() - produced > produced / 4) out.shrink_to_fit();
    return out;
}

}  // namespace

Compression DetectCompression(uint8_t firstByte) {
    if (firstByte == 0x1F) return Compression::Gzip;
    if (firstByte == 0x78) return Compression::Zlib;
    return Compression::None;
}

Compression DetectCompression(std::span<const uint8_t> bytes) {
    return bytes.empty() ? Compression::None : DetectCompression(bytes[0]);
}

std::vector<uint8_t> GzipCompress(std::span<const uint8_t> data, int level) {
    return CompressStream(data, level, Compression::Gzip);
}

std::vector<uint8_t> ZlibCompress(std::span<const uint8_t> data, int level) {
    return CompressStream(data, level, Compression::Zlib);
}

struct GzipWriter::Stream {
    z_stream z{};
};

GzipWriter::GzipWriter(Sink sink, int level) : sink_(std::move(sink)), stream_(std::make_unique<Stream>()) {
    if (level < 0 || level > 9 ||
        deflateInit2(&stream_->z, level, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        stream_.reset();
        throw FormatError("cannot start gzip compression at level " + std::to_string(level));
    }
    out_.resize(size_t{1} << 20);
}

// Only frees zlib's state. Without Finish the sink never gets the rest of the data and the
// trailer.
GzipWriter::~GzipWriter() {
    if (stream_) deflateEnd(&stream_->z);
}

void GzipWriter::Deflate(std::span<const uint8_t> bytes, bool finish) {
    if (finished_) throw FormatError("gzip compression already finished");
    z_stream& z = stream_->z;
    // Fed at most kMaxChunk at a time: avail_in is 32 bits wide.
    while (true) {
        const size_t piece = std::min(bytes.size(), kMaxChunk);
        z.next_in = const_cast<Bytef*>(bytes.data());
        z.avail_in = static_cast<uInt>(piece);
        // Z_FINISH may go only with the last piece, as zlib takes no new input after it. Finish
        // passes an empty span, where piece and size are both 0, so its single pass is the last.
        const bool last = finish && piece == bytes.size();
        int result = Z_OK;
        // A full buffer means zlib may hold more output, so it is called again with the buffer
        // emptied. If nothing was left, that call returns Z_BUF_ERROR, which is harmless here.
        do {
            z.next_out = out_.data();
            z.avail_out = static_cast<uInt>(out_.size());
            result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            if (result == Z_STREAM_ERROR) throw FormatError("gzip compression failed");
            const size_t produced = out_.size() - z.avail_out;
            // The span points into out_, which the next round overwrites, so the sink must use or
            // copy the bytes before it returns.
            if (produced > 0) sink_({out_.data(), produced});
        } while (z.avail_out == 0 || (last && result != Z_STREAM_END));
        bytes = bytes.subspan(piece);
        if (bytes.empty()) break;
    }
    if (finish) finished_ = true;
}

void GzipWriter::Write(std::span<const uint8_t> bytes) {
    Deflate(bytes, false);
}

void GzipWriter::Finish() {
    Deflate({}, true);
}

// A level out of range and a failed allocation both leave null and give the same error.
FastGzipCompressor::FastGzipCompressor(int level)
    : compressor_(level < 0 || level > 12 ? nullptr : libdeflate_alloc_compressor(level)) {
    if (!compressor_) throw FormatError("cannot start gzip compression at level " + std::to_string(level));
}

FastGzipCompressor::~FastGzipCompressor() {
    libdeflate_free_compressor(compressor_);
}

size_t FastGzipCompressor::Bound(size_t size) const {
    return libdeflate_gzip_compress_bound(compressor_, size);
}

// Although const, this works in the compressor's own memory, so one object must not be used by two
// threads at once.
size_t FastGzipCompressor::Compress(std::span<const uint8_t> data, uint8_t* out) const {
    const size_t produced =
        libdeflate_gzip_compress(compressor_, data.data(), data.size(), out, Bound(data.size()));
    if (produced == 0) throw FormatError("gzip compression failed");
    return produced;
}

std::vector<uint8_t> FastGzipCompress(std::span<const uint8_t> data, int level) {
    const FastGzipCompressor compressor(level);
    std::vector<uint8_t> out(compressor.Bound(data.size()));
    out.resize(compressor.Compress(data, out.data()));
    return out;
}

std::vector<uint8_t> FastZlibCompress(std::span<const uint8_t> data, int level) {
    libdeflate_compressor* compressor =
        level < 0 || level > 12 ? nullptr : libdeflate_alloc_compressor(level);
    if (!compressor) throw FormatError("cannot start zlib compression at level " + std::to_string(level));
    std::vector<uint8_t> out(libdeflate_zlib_compress_bound(compressor, data.size()));
    const size_t produced =
        libdeflate_zlib_compress(compressor, data.data(), data.size(), out.data(), out.size());
    // Freed before the result is checked, so that the throw below does not leak it.
    libdeflate_free_compressor(compressor);
    if (produced == 0) throw FormatError("zlib compression failed");
    out.resize(produced);
    return out;
}

std::vector<uint8_t> GzipDecompress(std::span<const uint8_t> data, size_t maxSize) {
    return DecompressStream(data, maxSize, Compression::Gzip);
}

std::vector<uint8_t> ZlibDecompress(std::span<const uint8_t> data, size_t maxSize) {
    return DecompressStream(data, maxSize, Compression::Zlib);
}

std::vector<uint8_t> DeflateDecompress(std::span<const uint8_t> data, size_t maxSize) {
    return DecompressStream(data, maxSize, Compression::Deflate);
}

std::vector<uint8_t> Decompress(std::span<const uint8_t> data, size_t maxSize) {
    switch (DetectCompression(data)) {
        case Compression::Gzip:
            return GzipDecompress(data, maxSize);
        case Compression::Zlib:
            return ZlibDecompress(data, maxSize);
        case Compression::None:
        // DetectCompression does not return Deflate, so what reaches the copy below is data taken
        // as uncompressed, empty data included.
        case Compression::Deflate:
            break;
    }
    if (data.size() > maxSize) {
        throw FormatError("data exceeds the limit of " + std::to_string(maxSize) + " bytes");
    }
    return std::vector<uint8_t>(data.begin(), data.end());
}

}  // namespace formats
