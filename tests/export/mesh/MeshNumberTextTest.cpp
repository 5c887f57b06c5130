// The number text of the ASCII exports: 7 significant digits, "." whatever the locale.
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale>
#include <string>

#include "export/mesh/MeshExport.h"
#include "export/mesh/NumberText.h"
#include "export/support/MeshExportTestSupport.h"

namespace ExporterImporter {
namespace {

struct NumberCase {
    float value;
    const char* text;
};

TEST(MeshNumberText, GeneralFormatWithSevenDigits) {
    const NumberCase cases[] = {
        {0.5f, "0.5"},
        {12.5f, "12.5"},
        {0.70710678f, "0.7071068"},
        {-2.5f, "-2.5"},
        {50.0f, "50"},
        {1.0f / 3.0f, "0.3333333"},
        {1234567.0f, "1234567"},        // exponent 6: still fixed
        {12345678.0f, "1.234568E+07"},  // exponent 7
        {10000000.0f, "1E+07"},
        {0.0001f, "0.0001"},  // exponent -4: still fixed
        {0.00001f, "1E-05"},  // exponent -5
        {-0.000012345f, "-1.2345E-05"},
        {3.4028235e38f, "3.402823E+38"},
        {0.0f, "0"},
        {-0.0f, "0"},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

// The fast fixed form against the standard library's formatting: every float of the ranges where rounding
// to seven digits is closest to a tie, and random bit patterns of every magnitude.
TEST(MeshNumberText, FastPathWritesTheStandardText) {
    const auto expectSame = [](float value) {
        char fast[kMaxNumberText], slow[kMaxNumberText];
        const std::string_view a(fast, FormatNumberTo(fast, value)),
            b(slow, FormatNumberSlowlyTo(slow, value));
        if (a != b) ADD_FAILURE() << std::hexfloat << value << ": " << a << " instead of " << b;
        return a == b;
    };
    for (float start : {0.0001f, 0.001f, 0.1f, 1.0f, 9.999f, 1000.0f, 999999.0f, 1048576.0f, 9999990.0f}) {
        float value = start;
        for (int i = 0; i < 200000 && expectSame(value) && expectSame(-value); ++i)
            value = std::nextafter(value, 1e30f);
    }
    uint32_t state = 2463534242u;
    for (int i = 0; i < 2000000; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float value = std::bit_cast<float>(state);
        if (std::isfinite(value) && !expectSame(value)) break;
    }
}

TEST(MeshNumberText, IntegersInDecimal) {
    std::string out;
    AppendNumber(out, int64_t{-8});
    out += ' ';
    AppendNumber(out, int64_t{4294967296});
    EXPECT_EQ(out, "-8 4294967296");
}

// glibc's newlocale keeps a copy of LOCPATH that it never frees; that is not ours to report.
std::locale GermanNumericLocale() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    std::locale german(std::locale::classic(), "de_DE.UTF-8", std::locale::numeric);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    return german;
}

// A German number locale writes "0,5" through printf; the exports must not notice.
class GermanNumbers : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
            // Not installed: build it into a scratch folder, which glibc reads through LOCPATH.
            const test::RunResult built = test::RunProgram(
                {"localedef", "-i", "de_DE", "-f", "UTF-8", (locales_ / "de_DE.UTF-8").string()});
            ASSERT_TRUE(std::filesystem::exists(locales_ / "de_DE.UTF-8"))
                << "cannot make a German locale (install the Debian package locales): " << built.err;
            ::setenv("LOCPATH", locales_.Path().c_str(), 1);
            ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
        }
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 0.5);
        ASSERT_STREQ(probe, "0,5") << "the German locale is not in effect, so this test would prove nothing";
        previous_ = std::locale::global(GermanNumericLocale());
    }
    void TearDown() override {
        std::locale::global(previous_);
        std::setlocale(LC_NUMERIC, "C");
        ::unsetenv("LOCPATH");
    }
    test::TempFolder locales_;
    std::locale previous_;
};

TEST_F(GermanNumbers, StillWriteDecimalPoints) {
    EXPECT_EQ(FormatNumber(12.5f), "12.5");
    EXPECT_EQ(FormatNumber(12345678.0f), "1.234568E+07");

    test::TempFolder folder;
    const engine::Vector3 corners[] = {{0.5f, 1.25f, 2}, {0, 0, 0}, {1, 0, 0}};
    ASSERT_TRUE(ExporterImporter::SaveASCIISTL(folder / "a.stl", corners));
    const std::string text = test::ReadText(folder / "a.stl");
    EXPECT_NE(text.find("vertex 0.5 1.25 -2"), std::string::npos) << text;
    EXPECT_EQ(text.find(','), std::string::npos) << text;
}

}  // namespace
}  // namespace ExporterImporter
