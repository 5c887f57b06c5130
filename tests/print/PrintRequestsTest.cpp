// The requests the client sends and the size and price labels it shows.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <optional>

#include "print/PriceLabel.h"
#include "print/PrintRecords.h"
#include "print/PrintRequests.h"
#include "print/SizeLabel.h"

namespace {

// Builds the print service's requests from one fixed address and key and compares their method,
// URL, headers and file part with exact text; nothing is sent. Further tests pin the helpers for
// currencies, numbers in a query and upload ids. The label tests turn millimetres and price texts
// into short strings, or into an empty optional when there is nothing fit to show.
const print::PrintServiceSettings kSettings{"https://api.partner.example", "key-1"};

TEST(PrintRequests, TheFourRequestsAndTheBasket) {
    const auto upload = print::UploadRequest(kSettings, "Castle", {1, 2, 3});
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.url, "https://api.partner.example/v1/uploads");
    EXPECT_EQ(upload.Header("accept"), "application/json");
    EXPECT_EQ(upload.Header("Authorization"), "ApiKey key-1");
    ASSERT_TRUE(upload.file);
    EXPECT_EQ(upload.file->field, "file");
    EXPECT_EQ(upload.file->fileName, "Castle");
    EXPECT_EQ(upload.file->contentType, "application/octet-stream");
    EXPECT_EQ(upload.file->bytes, (std::vector<uint8_t>{1, 2, 3}));

    const auto status = print::StatusRequest(kSettings, "ab-12");
    EXPECT_EQ(status.url, "https://api.partner.example/v1/uploads/ab-12");
    EXPECT_EQ(status.Header("Authorization"), "ApiKey key-1");

    // The URL is compared as a whole, so the order of the parameters counts here as well as their
    // values.
    EXPECT_EQ(print::PriceRequest(kSettings, "ab-12", 1.5f, "SEK").url,
              "https://api.partner.example/v1/finishes-prices?uuid=ab-12&country=SE&scale=1.5&currency=SEK"
              "&material=cahvbxkb9-cpn&supplier=gnkfdtdfi-5");

    const auto thumbnail = print::ThumbnailRequest(kSettings, "/thumbs/ab-12.png");
    EXPECT_EQ(thumbnail.url, "https://api.partner.example/thumbs/ab-12.png");
    EXPECT_EQ(thumbnail.Header("Authorization"), "");  // the picture needs no key
    EXPECT_THROW(print::ThumbnailRequest(kSettings, "@elsewhere.example/x.png"), print::PrintRecordError);
    EXPECT_THROW(print::ThumbnailRequest(kSettings, ""), print::PrintRecordError);

    // The value sent as "material" in the price request goes out as "finishing" here, and the
    // parameters come in another order.
    EXPECT_EQ(
        print::BasketUrl(kSettings, "ab-12", 0.8f),
        "https://api.partner.example/v1/add-to-basket/?supplier=gnkfdtdfi-5&finishing=cahvbxkb9-cpn&scale=0.8"
        "&uuid=ab-12");
}

TEST(PrintRequests, CurrencyAndNumbers) {
    EXPECT_EQ(print::CurrencyFor("Swedish"), "SEK");
    EXPECT_EQ(print::CurrencyFor("English"), "EUR");
    EXPECT_EQ(print::CurrencyFor("Norwegian"), "EUR");
    // The decimal point stays "." under a locale that writes a comma.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // The returned pointer may go stale at the next setlocale call, so the name is copied first.
    // The locale belongs to the whole process and has to be put back for the tests that follow.
    const std::string saved = before ? before : "C";
    std::setlocale(LC_NUMERIC, "sv_SE.UTF-8");
    EXPECT_EQ(print::QueryNumber(1.0f), "1");
    EXPECT_EQ(print::QueryNumber(1.5f), "1.5");
    EXPECT_EQ(print::QueryNumber(0.8f), "0.8");
    // Six decimals at most, rounded: 2.3456789 becomes 2.345679, and trailing zeros are dropped as
    // in "1" and "1.5" above.
    EXPECT_EQ(print::QueryNumber(2.3456789f), "2.345679");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(PrintRequests, UploadIdsAreLettersDigitsAndDashes) {
    EXPECT_TRUE(print::IsUploadId("9297e51d-90f9-425f-8475-01a51d0b76e3"));
    // An id becomes part of a URL's path or query. With "a&scale=9" the query would gain a second
    // scale, and "../secret" would climb out of the uploads path.
    for (const char* bad : {"", "../secret", "a?b=c", "a b", "a/b", "a&scale=9"})
        EXPECT_FALSE(print::IsUploadId(bad)) << bad;
    // Every letter is allowed here, but 65 of them are too long; the id accepted above has 36
    // characters.
    EXPECT_FALSE(print::IsUploadId(std::string(65, 'a')));
}

TEST(SizeLabel, RoundsToOneDecimalHalvesToEvenWithoutTrailingZeros) {
    EXPECT_EQ(print::SizeLabel({52, 31, 40}, 1.0f), "5.2cm x3.1cm x4cm");
    // The slider scales first, then the result is rounded: 52.3 mm becomes 78.45 mm, shown as 7.8
    // cm, and 31 mm becomes 46.5 mm, or 4.65 cm, a half that goes to the even 4.6.
    EXPECT_EQ(print::SizeLabel({52.3, 31, 40}, 1.5f), "7.8cm x4.6cm x6cm");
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
        EXPECT_EQ(print::Centimetres(millimetres, slider), text) << millimetres << " at " << slider;
}

TEST(SizeLabel, NoLabelForASizeThatIsNegativeNotFiniteOrPastAKilometre) {
    const double inf = std::numeric_limits<double>::infinity(),
                 nan = std::numeric_limits<double>::quiet_NaN();
    // One bad side withholds the whole label. Minus zero counts as zero and passes, but -1e-9 is
    // refused although it would round to 0. The limit holds after scaling and includes the
    // kilometre itself. In the last case 52 times 1e38 is more than a float can hold.
    const std::tuple<print::ModelDimesions, float, bool> cases[] = {
        {{52, 31, 40}, 1.0f, true},   {{0, 0, 0}, 1.0f, true},        {{-0.0, 31, 40}, 1.0f, true},
        {{-52, 31, 40}, 1.0f, false}, {{52, -1e-9, 40}, 1.0f, false}, {{52, 31, inf}, 1.0f, false},
        {{nan, 31, 40}, 1.0f, false}, {{1e300, 31, 40}, 1.0f, false},  // no float holds it
        {{1e6, 31, 40}, 1.0f, true},  {{1e6, 31, 40}, 1.5f, false},    // 1000 m, then 1500 m
        {{52, 31, 40}, 1e38f, false},
    };
    for (const auto& [size, slider, shown] : cases)
        EXPECT_EQ(print::SizeLabel(size, slider).has_value(), shown)
            << size.width << " " << size.depth << " " << size.height << " at " << slider;
}

TEST(PriceLabel, ThePriceWithTaxAndItsCurrencyWhenTheyFitOneLine) {
    struct Case {
        std::string inclTax, currency;
        std::optional<std::string> label;
    };
    // The limit of 24 counts the amount, the space and the currency: 20 + 1 + 3 just fits. It
    // counts characters and not bytes, since "€" takes three bytes in UTF-8. The amount is passed
    // on as text, so "1 234,50" keeps its space and comma, while a line break or a tab in either
    // part means no label.
    for (const Case& c : std::vector<Case>{
             {"51.99", "EUR", "51.99 EUR"},
             {"597.87", "SEK", "597.87 SEK"},
             {"1 234,50", "kr", "1 234,50 kr"},
             {"123456789012345678901", "EUR", std::nullopt},               // 25 characters
             {"12345678901234567890", "EUR", "12345678901234567890 EUR"},  // exactly 24
             {"1234567890123456789012", "€", "1234567890123456789012 €"},  // 24 characters, 26 bytes
             {"", "EUR", std::nullopt},
             {"12.50", "", std::nullopt},
             {"12.50\n", "EUR", std::nullopt},
             {"12.50", "E\tUR", std::nullopt},
             {std::string(10000, '9'), "EUR", std::nullopt},
         }) {
        print::Price price;
        price.incl_tax = c.inclTax;
        price.currency = c.currency;
        EXPECT_EQ(print::PriceLabel(price), c.label) << c.inclTax << " " << c.currency;
    }
}

}  // namespace
