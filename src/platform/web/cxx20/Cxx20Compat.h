// The C++20 library pieces that libc++ 13 (emscripten 3.1.6) lacks, for the browser build only, which
// includes this header ahead of every source: std::bit_cast, std::make_unique_for_overwrite, std::jthread
// (without stop tokens, which the code does not use) and the floating-point to_chars / from_chars
// overloads the code calls (shortest, and with a format and precision). Each does what the standard says, in
// the "C" locale that the page always runs in; nothing here is used by the desktop build.
#pragma once
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

template <class T>
requires(!is_array_v<T>) unique_ptr<T> make_unique_for_overwrite() {
    return unique_ptr<T>(new T);
}

template <class T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}

// A thread that joins when it goes.
class jthread {
  public:
    jthread() noexcept = default;
    template <class F, class... Args>
    explicit jthread(F&& f, Args&&... args) : thread_(std::forward<F>(f), std::forward<Args>(args)...) {}
    jthread(jthread&&) noexcept = default;
    jthread& operator=(jthread&& other) noexcept {
        if (thread_.joinable()) thread_.join();
        thread_ = std::move(other.thread_);
        return *this;
    }
    ~jthread() {
        if (thread_.joinable()) thread_.join();
    }
    bool joinable() const noexcept { return thread_.joinable(); }
    void join() { thread_.join(); }
    void detach() { thread_.detach(); }

  private:
    thread thread_;
};

namespace cxx20_compat {

// printf with a precision is exactly to_chars with a format and a precision.
template <class Float>
to_chars_result FormatFloat(char* first, char* last, Float value, chars_format format, int precision) {
    const char* pattern = format == chars_format::fixed        ? "%.*f"
                          : format == chars_format::scientific ? "%.*e"
                                                               : "%.*g";
    const int length = std::snprintf(nullptr, 0, pattern, precision, static_cast<double>(value));
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, precision, static_cast<double>(value));
    std::memcpy(first, text.data(), static_cast<size_t>(length));
    return {first + length, errc()};
}

// The shortest text that reads back as `value` (std::to_chars without a format): the fewest significant
// digits that round-trip, written fixed or in scientific notation, whichever is shorter (fixed on a tie).
template <class Float>
to_chars_result ShortestFloat(char* first, char* last, Float value) {
    std::string text;
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else if (value == 0) {
        text = std::signbit(value) ? "-0" : "0";
    } else {
        constexpr int kMaxDigits = std::is_same_v<Float, float> ? 9 : 17;
        char scientific[48];
        for (int digits = 1; digits <= kMaxDigits; ++digits) {
            std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
            const bool same = std::is_same_v<Float, float> ? std::strtof(scientific, nullptr) == value
                                                           : std::strtod(scientific, nullptr) == value;
            if (same) break;
        }
        // "-d.ddde+XX": the sign, the significant digits and the decimal exponent.
        const std::string sci = scientific;
        const bool negative = sci[0] == '-';
        const size_t e = sci.find('e');
        std::string significant;
        for (size_t i = negative ? 1 : 0; i < e; ++i)
            if (sci[i] != '.') significant += sci[i];
        const int exponent = std::atoi(sci.c_str() + e + 1);
        // The fixed form at the same last digit: printf writes a whole float's exact digits past them.
        const int decimals = std::max(0, static_cast<int>(significant.size()) - exponent - 1);
        char fixedText[400];
        std::snprintf(fixedText, sizeof fixedText, "%.*f", decimals, static_cast<double>(value));
        const std::string fixed = fixedText;
        text = fixed.size() <= sci.size() ? fixed : sci;
    }
    if (static_cast<ptrdiff_t>(text.size()) > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), errc()};
}

// from_chars takes no blanks, no '+' and (in the default format) no hexadecimal: strtod does, so those
// are stopped before it sees them.
template <class Float>
from_chars_result ParseFloat(const char* first, const char* last, Float& value) {
    const char* start = first;
    if (start != last && *start == '-') ++start;
    if (start == last || !(std::isdigit(static_cast<unsigned char>(*start)) || *start == '.' ||
                           *start == 'i' || *start == 'I' || *start == 'n' || *start == 'N'))
        return {first, errc::invalid_argument};
    size_t length = static_cast<size_t>(last - first);
    // "0x..." reads as the 0 alone.
    if (last - start >= 2 && start[0] == '0' && (start[1] == 'x' || start[1] == 'X'))
        length = static_cast<size_t>(start + 1 - first);
    const std::string text(first, length);
    char* end = nullptr;
    errno = 0;
    Float parsed;
    if constexpr (is_same_v<Float, float>)
        parsed = std::strtof(text.c_str(), &end);
    else
        parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}

}  // namespace cxx20_compat

inline to_chars_result to_chars(char* first, char* last, float value) {
    return cxx20_compat::ShortestFloat(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return cxx20_compat::ShortestFloat(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return cxx20_compat::FormatFloat(first, last, value, format, precision);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return cxx20_compat::FormatFloat(first, last, value, format, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return cxx20_compat::ParseFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return cxx20_compat::ParseFloat(first, last, value);
}

}  // namespace std
