// The service's answers read by field name: listed fields filled, unlisted ignored, absent ones kept at
// their defaults, wrong types refused with the field's name.
#include <gtest/gtest.h>

#include <string>

#include "print/PrintRecords.h"

namespace {

using print::PrintRecordError;

std::string Refusal(const std::function<void()>& read) {
    try {
        read();
    } catch (const PrintRecordError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(PrintRecords, AFinishedStatusFillsItsParameter) {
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
    const auto info = print::ReadUploadInfo(R"({"status": null, "parameter": {"w": 10}})");
    EXPECT_EQ(info.status, "");
    EXPECT_DOUBLE_EQ(info.parameter.w, 10);
    EXPECT_DOUBLE_EQ(info.parameter.h, 0);
    EXPECT_EQ(print::ReadFarrowby("{}").uuid, "");
    EXPECT_TRUE(print::ReadResults("{}").results.empty());
    const auto results =
        print::ReadResults(R"({"results": [{"price": {"incl_tax": "12.50", "currency": "EUR"}}]})");
    ASSERT_EQ(results.results.size(), 1u);
    EXPECT_EQ(results.results[0].price.incl_tax, "12.50");
    EXPECT_EQ(results.results[0].price.excl_tax, "");
}

TEST(PrintRecords, WrongTypesAndBodiesThatAreNoObjectAreRefused) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"status": 1})", "\"status\" is not a string"},
        {R"({"parameter": "large"})", "\"parameter\" is not an object"},
        {R"({"parameter": {"w": "52"}})", "\"parameter.w\" is not a number"},
        {R"({"parameter": {"faces": 1.5}})", "\"parameter.faces\" is not a whole number"},
        {R"({"parameter": {"faces": 99999999999}})", "32-bit"},
        {R"({"is_multicolor": "no"})", "\"is_multicolor\" is not true or false"},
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

    EXPECT_NE(
        Refusal([] { print::ReadResults(R"({"results": {"price": 1}})"); }).find("\"results\" is not a list"),
        std::string::npos);
    EXPECT_NE(
        Refusal([] { print::ReadResults(R"({"results": [5]})"); }).find("\"results[0]\" is not an object"),
        std::string::npos);
    EXPECT_NE(Refusal([] {
                  print::ReadResults(R"({"results": [{"price": {"incl_tax": 12.5}}]})");
              }).find("\"results[0].price.incl_tax\" is not a string"),
              std::string::npos);
    EXPECT_NE(Refusal([] { print::ReadFarrowby(R"({"uuid": 12345})"); }).find("\"uuid\" is not a string"),
              std::string::npos);
}

}  // namespace
