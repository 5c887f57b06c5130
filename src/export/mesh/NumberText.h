#pragma once
// Numbers in the text exports (ASCII STL, OBJ, PLY). They must read the same on every device, so the
// format never depends on the process locale: "." is always the decimal point.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace ExporterImporter {

// General format with up to 7 significant digits and no trailing zeros ("0.5", "12.5", "0.7071068");
// exponent form with a capital E, a sign and at least two digits ("1E-05", "1.234568E+07") when the
// decimal exponent is below -4 or above 6. Zero is written "0" whatever its sign.
void AppendNumber(std::string& out, float value);
// Decimal.
void AppendNumber(std::string& out, int64_t value);

// The longest number text: "-1.234568E+38".
inline constexpr size_t kMaxNumberText = 16;
// The text of `value` as AppendNumber writes it, at `out` (room for kMaxNumberText); returns its end.
char* FormatNumberTo(char* out, float value);
// The same through the standard library's formatting alone: slower, the reference for the fast path.
char* FormatNumberSlowlyTo(char* out, float value);

// "x y z", each number as above.
void AppendNumbers(std::string& out, const engine::Vector3& v);

std::string FormatNumber(float value);

// Decimal at `out`; returns the end.
char* FormatIntegerTo(char* out, int64_t value);

// Consecutive integers as text, counted in place: the face lines of the mesh exports number every corner
// in turn, and adding one to a decimal text is cheaper than formatting each number.
class DecimalCounter {
  public:
    explicit DecimalCounter(int64_t first) {
        char text[24];
        length_ = static_cast<int>(FormatIntegerTo(text, first) - text);
        std::memcpy(digits_ + kRoom - length_, text, static_cast<size_t>(length_));
    }
    // The current value at `out`; returns its end.
    char* Put(char* out) const {
        std::memcpy(out, digits_ + kRoom - length_, static_cast<size_t>(length_));
        return out + length_;
    }
    // For non-negative values.
    void Add(int steps) {
        while (steps-- > 0) Increment();
    }
    void Increment() {
        int i = kRoom - 1;
        while (i >= kRoom - length_ && digits_[i] == '9') digits_[i--] = '0';
        if (i >= kRoom - length_) {
            ++digits_[i];
        } else {
            digits_[i] = '1';
            ++length_;
        }
    }

  private:
    static constexpr int kRoom = 24;
    char digits_[kRoom] = {};
    int length_ = 0;
};

// " 0" to " 255": the colour bytes of the PLY lines, with their leading space.
struct ByteTexts {
    char text[256][4];
    uint8_t length[256];
    ByteTexts() {
        for (int b = 0; b < 256; ++b) {
            text[b][0] = ' ';
            length[b] = static_cast<uint8_t>(FormatIntegerTo(text[b] + 1, b) - text[b]);
        }
    }
    char* Put(char* out, int byte) const {
        std::memcpy(out, text[byte], 4);
        return out + length[byte];
    }
};

// The text of recently written numbers, by their bits: mesh exports write the same few values over and
// over (corner coordinates on the grid, six normals, the shades of a cell), and copying a remembered text
// is several times faster than formatting it anew.
class NumberTextCache {
  public:
    // One per thread, for the writers that format on several.
    static NumberTextCache& OfThisThread() {
        static thread_local NumberTextCache cache;
        return cache;
    }
    // At `out`, which must have room for kMaxNumberText bytes (the text may be shorter); returns its end.
    char* Put(char* out, float value) {
        const auto bits = std::bit_cast<uint32_t>(value);
        Slot& slot = slots_[(bits * 0x9E3779B1u) >> (32 - kSlotBits)];
        if (slot.length == 0 || slot.bits != bits) {
            slot.bits = bits;
            slot.length = static_cast<uint8_t>(FormatNumberTo(slot.text, value) - slot.text);
        }
        std::memcpy(out, slot.text, kMaxNumberText);
        return out + slot.length;
    }
    // "x y z".
    char* Put(char* out, const engine::Vector3& v) {
        out = Put(out, v.x);
        *out++ = ' ';
        out = Put(out, v.y);
        *out++ = ' ';
        return Put(out, v.z);
    }

  private:
    static constexpr int kSlotBits = 12;
    struct Slot {
        uint32_t bits = 0;
        uint8_t length = 0;  // 0: empty
        char text[kMaxNumberText] = {};
    };
    std::vector<Slot> slots_ = std::vector<Slot>(size_t{1} << kSlotBits);
};

}  // namespace ExporterImporter
