#include "engine/JpegTables.h"

#include "engine/ImageCodec.h"

#include <cstddef>
#include <string>

namespace engine::ImageCodec {
namespace {

constexpr uint8_t kDefineHuffmanTables = 0xC4, kStartOfScan = 0xDA, kEndOfImage = 0xD9;
constexpr int kSymbolsInTable = 256;

// Reads the way the decoder does: past the end every byte is zero.
class Reader {
  public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool AtEnd() const { return at_ >= bytes_.size(); }
    size_t At() const { return at_; }
    uint8_t Byte() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
    int Length() {
        const int high = Byte();
        return high << 8 | Byte();
    }
    void Skip(size_t count) { at_ += count; }

  private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// After 0xFF: the fill bytes and then the marker's code.
uint8_t MarkerCode(Reader& in) {
    uint8_t code = in.Byte();
    while (code == 0xFF && !in.AtEnd()) code = in.Byte();
    return code;
}

bool IsRestart(uint8_t code) {
    return code >= 0xD0 && code <= 0xD7;
}

// Markers without a length: start and end of image, restarts, the temporary marker, and a stuffed zero.
bool HasNoLength(uint8_t code) {
    return code == 0xD8 || code == kEndOfImage || IsRestart(code) || code <= 0x01;
}

// The tables of one DHT segment as the decoder reads them, one after another while the segment's length
// has room. A table class or number the decoder refuses ends its reading there, so ends ours.
void CheckSegment(Reader& in, size_t segmentStart) {
    int left = in.Length() - 2;
    while (left > 0 && !in.AtEnd()) {
        const uint8_t kind = in.Byte();
        if (kind >> 4 > 1 || (kind & 15) > 3) return;
        int symbols = 0;
        for (int length = 0; length < 16; ++length) symbols += in.Byte();
        if (symbols > kSymbolsInTable)
            throw ImageCodecError("Unreadable JPEG file: the Huffman table at byte " +
                                  std::to_string(segmentStart) + " counts " + std::to_string(symbols) +
                                  " codes, a table holds at most 256");
        in.Skip(static_cast<size_t>(symbols));
        left -= 17 + symbols;
    }
}

// Entropy-coded data runs up to the first marker other than a stuffed zero or a restart.
uint8_t SkipScanData(Reader& in) {
    while (!in.AtEnd()) {
        if (in.Byte() != 0xFF) continue;
        const uint8_t code = MarkerCode(in);
        if (code != 0x00 && !IsRestart(code)) return code;
    }
    return kEndOfImage;
}

}  // namespace

void CheckHuffmanTables(std::span<const uint8_t> jpeg) {
    Reader in(jpeg);
    in.Skip(2);  // the start-of-image marker
    bool inScan = false;
    while (!in.AtEnd()) {
        uint8_t code = 0;
        if (inScan) {
            code = SkipScanData(in);
            inScan = false;
        } else {
            // Bytes between segments that are not a marker are padding the decoder steps over.
            if (in.Byte() != 0xFF) continue;
            code = MarkerCode(in);
        }
        if (code == kEndOfImage) return;
        if (HasNoLength(code)) continue;
        const size_t segmentStart = in.At() - 2;
        if (code == kDefineHuffmanTables) {
            CheckSegment(in, segmentStart);
            continue;
        }
        const int length = in.Length();
        if (length < 2) return;  // the decoder refuses the file here
        in.Skip(static_cast<size_t>(length - 2));
        inScan = code == kStartOfScan;
    }
}

}  // namespace engine::ImageCodec
