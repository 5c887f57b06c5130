// The service's answers read by field name: listed fields filled, unlisted ignored, absent ones kept at
// their defaults; a wrong type refused with the field's name where the app reads the field, kept at its
// default everywhere else; whole numbers in every form JSON writes them.
#include <gtest/gtest.h>

#include <string>

#include "print/PrintRecords.h"

namespace {

using print::PrintRecordError;

// Feeds JSON text to print::ReadUploadInfo, ReadResults and ReadFarrowby and checks either the
// record that comes back or the message of the PrintRecordError thrown. Refusal runs one read and
// turns its outcome into a string: the error's text, or "accepted" when nothing was thrown, so a
// read that goes through where it should not fails the search for the expected reason. Another
// type of exception is not caught here and fails the test. The cases go from a complete answer
// through missing fields and refused types to tolerated types and the forms of numbers.
std::string Refusal(const std::function<void()>& read) {
    try {
        read();
    } catch (const PrintRecordError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(PrintRecords, AFinishedStatusFillsItsParameter) {
    // "extra" nests an object and a null inside a list, so passing over an unlisted field means
    // passing over all that it holds.
    const auto info = print::ReadUploadInfo(R"({
        "status": "finished", "scale": 1.0, "unit": "mm", "name": "Castle", "uuid": "abc-1",
        "is_multicolor": false, "share_url": "", "creation_date": "2024-01-01T00:00:00Z",
        "thumbnail_url": "/t.png", "extra": [1, 2, {"x": null}],
        "parameter": {"max_scale": 5.5, "volume": 64480, "d": 31, "w": 52.3, "area": 9864.5, "h": 40,
                      "faces": 12, "shells": 1, "holes": 0}})");
    EXPECT_EQ(info.status, "finished");
    EXPECT_EQ(info.thumbnail_url, "/t.png");
    EXPECT_DOUBLE_EQ(info.parameter.w, 52.3);
    EXPECT_DOUBLE_EQ(info.parameter.d, 31);
    EXPECT_DOUBLE_EQ(info.parameter.h, 40);
    EXPECT_EQ(info.parameter.faces, 12);
}

TEST(PrintRecords, AbsentAndNullFieldsKeepTheirDefaults) {
    // A null counts as an absent field and not as a wrong type: "status" stays empty here, while a
    // number in its place is refused.
    const auto info = print::ReadUploadInfo(R"({"status": null, "parameter": {"w": 10}})");
    EXPECT_EQ(info.status, "");
    EXPECT_DOUBLE_EQ(info.parameter.w, 10);
    EXPECT_DOUBLE_EQ(info.parameter.h, 0);
    // An empty object is a valid answer with every field absent; only a body that is not an object
    // is refused as a whole.
    EXPECT_EQ(print::ReadFarrowby("{}").uuid, "");
    EXPECT_TRUE(print::ReadResults("{}").results.empty());
    const auto results =
        print::ReadResults(R"({"results": [{"price": {"incl_tax": "12.50", "currency": "EUR"}}]})");
    ASSERT_EQ(results.results.size(), 1u);
    EXPECT_EQ(results.results[0].price.incl_tax, "12.50");
    EXPECT_EQ(results.results[0].price.excl_tax, "");
}

TEST(PrintRecords, AWrongTypeInAFieldTheAppReadsAndBodiesThatAreNoObjectAreRefused) {
    // Each pair is a body and a piece of the message it must cause. Fields inside an object are
    // named by their path, such as "parameter.w". The hundred nested lists are well-formed JSON
    // and no object either, yet the expected reason is the depth, so the depth has to be checked
    // before the kind of the outermost value.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"status": 1})", "\"status\" is not a string"},
        {R"({"thumbnail_url": ["/t.png"]})", "\"thumbnail_url\" is not a string"},
        {R"({"parameter": "large"})", "\"parameter\" is not an object"},
        {R"({"parameter": {"w": "52"}})", "\"parameter.w\" is not a number"},
        {R"({"parameter": {"h": true}})", "\"parameter.h\" is not a number"},
        {"<html>Bad gateway</html>", "is not JSON"},
        {"[1, 2]", "is not a JSON object"},
        {"", "is not JSON"},
        {R"({"uuid": 229e5791})", "is not JSON"},  // a number no double holds (found by the fuzzer)
        {std::string(100, '[') + std::string(100, ']'), "nests too deeply"},
    };
    for (const auto& [body, reason] : cases) {
        const std::string& answer = body;  // a lambda takes a variable, not a binding
        EXPECT_NE(Refusal([&] { print::ReadUploadInfo(answer); }).find(reason), std::string::npos) << body;
    }

    // List entries carry their index in the path, as in "results[0].price.incl_tax". Amounts are
    // text in these records, so a bare 12.5 is refused where "12.50" is read.
    const std::pair<std::string, std::string> prices[] = {
        {R"({"results": {"price": 1}})", "\"results\" is not a list"},
        {R"({"results": [5]})", "\"results[0]\" is not an object"},
        {R"({"results": [{"price": "12 EUR"}]})", "\"results[0].price\" is not an object"},
        {R"({"results": [{"price": {"incl_tax": 12.5}}]})", "\"results[0].price.incl_tax\" is not a string"},
        {R"({"results": [{"price": {"currency": 978}}]})", "\"results[0].price.currency\" is not a string"},
    };
    for (const auto& [body, reason] : prices)
        EXPECT_NE(Refusal([&] { print::ReadResults(body); }).find(reason), std::string::npos) << body;
    EXPECT_NE(Refusal([] { print::ReadFarrowby(R"({"uuid": 12345})"); }).find("\"uuid\" is not a string"),
              std::string::npos);
}

TEST(PrintRecords, AWrongTypeInAFieldTheAppNeverReadsKeepsItsDefaultAndTheAnswerStands) {
    // "faces": 12.5 once made every status answer a network error, forever.
    const auto info = print::ReadUploadInfo(R"({
        "status": "finished", "thumbnail_url": "/t.png", "scale": "1", "is_multicolor": "no",
        "unit": 1, "share_url": {}, "name": ["Castle"],
        "parameter": {"w": 52.3, "d": 31, "h": 40, "faces": 12.5, "shells": "one", "holes": -1e12,
                      "volume": "big", "max_scale": null}})");
    EXPECT_EQ(info.status, "finished");
    EXPECT_EQ(info.thumbnail_url, "/t.png");
    EXPECT_DOUBLE_EQ(info.parameter.w, 52.3);
    EXPECT_DOUBLE_EQ(info.parameter.h, 40);
    // 12.5 is not cut to 12: a number with a fraction is a wrong type for a count, and the default
    // 0 stays.
    EXPECT_EQ(info.parameter.faces, 0);
    EXPECT_EQ(info.parameter.shells, 0);
    // -1e12 is a whole number, but lies far below the 32-bit minimum of -2147483648, so it is
    // dropped as well.
    EXPECT_EQ(info.parameter.holes, 0);
    EXPECT_DOUBLE_EQ(info.scale, 0);
    EXPECT_FALSE(info.is_multicolor);
    EXPECT_EQ(info.name, "");

    // Only the first result's price is read: a later result, shipping methods and the rest may be odd.
    const auto results = print::ReadResults(R"({"results": [
        {"price": {"incl_tax": "51.99", "currency": "EUR", "excl_tax": 41.59, "is_tax_known": "yes"},
         "support": "none", "shipping_methods": [3, {"price": {"incl_tax": 4.9}}], "delivery_min_days": "5",
         "printable_scale": "1"},
        "not a result", {"price": {"incl_tax": 1}}]})");
    // The string "not a result" still takes up an entry, filled with defaults, so positions in the
    // record match those in the answer.
    ASSERT_EQ(results.results.size(), 3u);
    EXPECT_EQ(results.results[0].price.incl_tax, "51.99");
    EXPECT_EQ(results.results[0].price.currency, "EUR");
    // Strictness goes by field, even within the first price: a number in excl_tax is dropped,
    // while the same in incl_tax or currency would refuse the answer.
    EXPECT_EQ(results.results[0].price.excl_tax, "");
    EXPECT_EQ(results.results[0].delivery_min_days, 0);
    ASSERT_EQ(results.results[0].shipping_methods.size(), 2u);
    // The number 3 in the list became an empty shipping method at index 0, which leaves the object
    // at index 1. Its incl_tax is a number and stays empty without a refusal.
    EXPECT_EQ(results.results[0].shipping_methods[1].price.incl_tax, "");
    // The bare 1 that is refused in the first result only leaves the default in the third.
    EXPECT_EQ(results.results[2].price.incl_tax, "");

    EXPECT_EQ(print::ReadFarrowby(R"({"uuid": "abc-1", "success": true, "url": 7})").uuid, "abc-1");
}

TEST(PrintRecords, WholeNumbersComeInEveryFormJsonWritesThem) {
    struct Case {
        std::string faces;
        int read;
    };
    // The value decides, not the way it is written: "1.2e1" is 12 and "-2147483648.0" is the
    // smallest 32-bit integer. One above the largest, 2147483648, falls back to 0 instead of
    // wrapping round to a negative number.
    for (const Case& c : std::vector<Case>{{"12", 12},
                                           {"12.0", 12},
                                           {"1.2e1", 12},
                                           {"-3", -3},
                                           {"2147483647", 2147483647},
                                           {"-2147483648.0", -2147483648},
                                           {"2147483648", 0},  // past 32 bits: not ours, kept at 0
                                           {"12.5", 0},
                                           {"1e300", 0}}) {
        // The text goes in without quotes, so the reader meets a JSON number in exactly this
        // spelling and not a string.
        const auto info = print::ReadUploadInfo(R"({"parameter": {"faces": )" + c.faces + "}}");
        EXPECT_EQ(info.parameter.faces, c.read) << c.faces;
    }
    EXPECT_DOUBLE_EQ(print::ReadUploadInfo(R"({"parameter": {"w": 12}})").parameter.w, 12.0)
        << "a whole number is a number";
}

}  // namespace
