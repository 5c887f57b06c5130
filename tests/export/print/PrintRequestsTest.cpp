// The requests the client sends and the size label it shows.
#include <gtest/gtest.h>

#include <clocale>

#include "print/PrintRecords.h"
#include "print/PrintRequests.h"
#include "print/SizeLabel.h"

namespace {

// The address has no slash at its end: each request appends a path that brings its own.
const printorder::PrintServiceSettings kSettings{"https://api.partner.example", "key-1"};

TEST(PrintRequests, TheFourRequestsAndTheBasket) {
    const auto upload = printorder::UploadRequest(kSettings, "Castle", {1, 2, 3});
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.url, "https://api.partner.example/v1/uploads");
    EXPECT_EQ(upload.Header("accept"), "application/json");
    EXPECT_EQ(upload.Header("Authorization"), "ApiKey key-1");
    // This is an ASSERT because the lines below dereference the file.
    ASSERT_TRUE(upload.file);
    EXPECT_EQ(upload.file->field, "file");
    EXPECT_EQ(upload.file->fileName, "Castle");
    EXPECT_EQ(upload.file->contentType, "application/octet-stream");
    EXPECT_EQ(upload.file->bytes, (std::vector<uint8_t>{1, 2, 3}));

    const auto status = printorder::StatusRequest(kSettings, "ab-12");
    EXPECT_EQ(status.url, "https://api.partner.example/v1/uploads/ab-12");
    EXPECT_EQ(status.Header("Authorization"), "ApiKey key-1");

    // The country follows from the currency, SEK giving SE, and the scale is written in its short
    // form, 1.5.
    EXPECT_EQ(printorder::PriceRequest(kSettings, "ab-12", 1.5f, "SEK").url,
              "https://api.partner.example/v1/finishes-prices?uuid=ab-12&country=SE&scale=1.5&currency=SEK"
              "&material=cahvbxkb9-cpn&supplier=gnkfdtdfi-5");

    const auto thumbnail = printorder::ThumbnailRequest(kSettings, "/thumbs/ab-12.png");
    EXPECT_EQ(thumbnail.url, "https://api.partner.example/thumbs/ab-12.png");
    EXPECT_EQ(thumbnail.Header("Authorization"), "");  // the picture needs no key
    // The path is joined straight to the address. Without a leading slash, this one would make the
    // service's host the user part of the URL and elsewhere.example the host, so it must throw, as
    // must the empty path.
    EXPECT_THROW(printorder::ThumbnailRequest(kSettings, "@elsewhere.example/x.png"),
                 printorder::PrintRecordError);
    EXPECT_THROW(printorder::ThumbnailRequest(kSettings, ""), printorder::PrintRecordError);

    // The basket takes the same two codes as the price request, but the one called material there
    // is called finishing here.
    EXPECT_EQ(
        printorder::BasketUrl(kSettings, "ab-12", 0.8f),
        "https://api.partner.example/v1/add-to-basket/?supplier=gnkfdtdfi-5&finishing=cahvbxkb9-cpn&scale=0.8"
        "&uuid=ab-12");
}

TEST(PrintRequests, CurrencyAndNumbers) {
    EXPECT_EQ(printorder::CurrencyFor("Swedish"), "SEK");
    EXPECT_EQ(printorder::CurrencyFor("English"), "EUR");
    // Norwegian has no currency of its own here and gets the same EUR as English.
    EXPECT_EQ(printorder::CurrencyFor("Norwegian"), "EUR");
    // The decimal point stays "." under a locale that writes a comma.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // The returned text belongs to the C library and a later setlocale may overwrite it, so it is
    // copied before the locale changes.
    const std::string saved = before ? before : "C";
    std::setlocale(LC_NUMERIC, "sv_SE.UTF-8");
    EXPECT_EQ(printorder::QueryNumber(1.0f), "1");
    EXPECT_EQ(printorder::QueryNumber(1.5f), "1.5");
    EXPECT_EQ(printorder::QueryNumber(0.8f), "0.8");
    // Long fractions are rounded, while short ones get no padding: 1 above, not 1.000000.
    EXPECT_EQ(printorder::QueryNumber(2.3456789f), "2.345679");
    // The locale is shared by the whole process. The checks above are EXPECTs, so this line is
    // reached even when one fails.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(PrintRequests, UploadIdsAreLettersDigitsAndDashes) {
    EXPECT_TRUE(printorder::IsUploadId("9297e51d-90f9-425f-8475-01a51d0b76e3"));
    // An id becomes part of a path or a query, where a slash, question mark or ampersand would
    // change which request is made.
    for (const char* bad : {"", "../secret", "a?b=c", "a b", "a/b", "a&scale=9"})
        EXPECT_FALSE(printorder::IsUploadId(bad)) << bad;
    // Length is limited too: the 36 characters above pass, 65 do not, even though each is a
    // letter.
    EXPECT_FALSE(printorder::IsUploadId(std::string(65, 'a')));
}

TEST(SizeLabel, RoundsToOneDecimalHalvesToEvenWithoutTrailingZeros) {
    EXPECT_EQ(printorder::SizeLabel({52, 31, 40}, 1.0f), "5.2cm x3.1cm x4cm");
    // The slider multiplies before rounding: 31 mm at 1.5 is 46.5 mm, or 4.65 cm, a tie that goes
    // to the even 4.6. Rounding 3.1 cm first would hide such ties.
    EXPECT_EQ(printorder::SizeLabel({52.3, 31, 40}, 1.5f), "7.8cm x4.6cm x6cm");
    // A tenth of a centimetre is one millimetre, so ties are lengths ending in .5 mm, which a
    // double holds exactly. The last case scales first: 1234.5 times 2 is 2469 mm, or 246.9 cm.
    const std::tuple<double, float, const char*> cases[] = {
        {2.5, 1.0f, "0.2"},   // 0.25 exactly: to the even 0.2
        {7.5, 1.0f, "0.8"},   // 0.75 exactly: to the even 0.8
        {12.5, 1.0f, "1.2"},  // 1.25 exactly
        {40, 1.0f, "4"},      // no trailing ".0"
        {0, 1.0f, "0"},       // no "-0" either
        {99.96, 1.0f, "10"},  // rounds up to a whole number
        {1234.5, 2.0f, "246.9"},
    };
    for (const auto& [millimetres, slider, text] : cases)
        EXPECT_EQ(printorder::Centimetres(millimetres, slider), text) << millimetres << " at " << slider;
}

}  // namespace
