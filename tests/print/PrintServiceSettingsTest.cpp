// The print service's address and key: https or a loopback host, the packaged file, the environment's
// overrides, and messages that never hold the key.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Assets.h"
#include "print/PrintServiceSettings.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace {

using print::CheckedBaseAddress;
using print::PrintSettingsError;

// Checks how the print service's address and key are read, overridden and refused.
// CheckedBaseAddress is tried directly on lists of addresses. The PackagedSettings fixture points
// the asset root at a temporary folder, where a test writes a settings file before it calls
// LoadPrintServiceSettings. The asset root and the environment belong to the whole process, so the
// fixture resets them after each test. The last test parses the settings file from the source tree
// instead.
TEST(PrintServiceSettings, BaseAddressesAreHttpsOrLoopback) {
    const std::pair<const char*, const char*> accepted[] = {
        {"https://api.partner.example", "https://api.partner.example"},
        {"https://api.partner.example/", "https://api.partner.example"},
        {"https://api.partner.example:8443", "https://api.partner.example:8443"},
        {"http://127.0.0.1:8089", "http://127.0.0.1:8089"},
        {"http://127.1.2.3", "http://127.1.2.3"},
        {"http://localhost:8089/", "http://localhost:8089"},
        {"http://[::1]:8089", "http://[::1]:8089"},
    };
    for (const auto& [address, checked] : accepted)
        EXPECT_EQ(CheckedBaseAddress(address), checked) << address;

    const std::pair<const char*, const char*> refused[] = {
        {"http://api.partner.example", "must use https"},
        {"http://192.168.1.10:8089", "must use https"},
        {"http://127.0.0.1.partner.example", "must use https"},
        {"ftp://127.0.0.1", "must use https"},
        {"https://api.partner.example/v1", "only a scheme, a host and a port"},
        {"https://user:pw@api.partner.example", "only a scheme, a host and a port"},
        {"https://api.partner.example/?x=1", "only a scheme, a host and a port"},
        {"not an address", "is not an address"},
        {"", "no base address"},
    };
    for (const auto& [address, reason] : refused) {
        try {
            CheckedBaseAddress(address);
            // Reached only when nothing was thrown. It records the failure without ending the
            // test, so the remaining addresses are still tried.
            ADD_FAILURE() << address << " was accepted";
        } catch (const PrintSettingsError& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos)
                << address << ": " << error.what();
        }
    }
}

class PackagedSettings : public ::testing::Test {
  protected:
    // Variables set in the shell that runs the tests would override the packaged file, so they are
    // removed before each test as well as after it.
    void SetUp() override {
        engine::Assets::SetRoot(assets.Path());
        unsetenv(print::kServiceVariable);
        unsetenv(print::kKeyVariable);
    }
    void TearDown() override {
        engine::Assets::SetRoot({});
        unsetenv(print::kServiceVariable);
        unsetenv(print::kKeyVariable);
    }
    void Package(const std::string& json) { test_support::WriteText(assets / print::kSettingsAsset, json); }
    // Gives the message of the refusal, or "accepted" when loading went through, so that a missing
    // refusal fails the search for its reason.
    std::string Refusal() {
        try {
            print::LoadPrintServiceSettings();
        } catch (const PrintSettingsError& error) {
            return error.what();
        }
        return "accepted";
    }
    // googletest makes a new fixture object for each test, so every test starts with a folder of
    // its own and no settings file in it.
    test_support::TempFolder assets;
};

TEST_F(PackagedSettings, ThePackagedFileIsReadAndTheEnvironmentOverridesIt) {
    Package(
        R"({"serviceBaseAddress": "https://api.partner.example/", "apiKey": "packaged-key", "other": 1})");
    auto settings = print::LoadPrintServiceSettings();
    EXPECT_EQ(settings.baseAddress, "https://api.partner.example");
    EXPECT_EQ(settings.apiKey, "packaged-key");

    setenv(print::kServiceVariable, "http://127.0.0.1:8089", 1);
    setenv(print::kKeyVariable, "test-key", 1);
    // The environment is read again at each load, so variables set after the first call take
    // effect here.
    settings = print::LoadPrintServiceSettings();
    EXPECT_EQ(settings.baseAddress, "http://127.0.0.1:8089");
    EXPECT_EQ(settings.apiKey, "test-key");

    setenv(print::kKeyVariable, "", 1);  // set but empty: the packaged key
    EXPECT_EQ(print::LoadPrintServiceSettings().apiKey, "packaged-key");
}

TEST_F(PackagedSettings, BadSettingsAreRefusedWithoutNamingTheKey) {
    const std::string key = "very-secret-key-31337";
    // This has to come before the first Package call: it is the case where no settings file
    // exists.
    EXPECT_NE(Refusal().find("No print service settings"), std::string::npos);
    Package("{not json");
    EXPECT_NE(Refusal().find("is not a JSON object"), std::string::npos);
    Package(R"({"serviceBaseAddress": 5, "apiKey": ")" + key + R"("})");
    EXPECT_NE(Refusal().find("\"serviceBaseAddress\" is not a string"), std::string::npos);
    Package(R"({"serviceBaseAddress": "https://api.partner.example", "apiKey": ""})");
    EXPECT_NE(Refusal().find("no API key"), std::string::npos);
    // The key stands in the same file as the faulty address, so a message that quoted the file's
    // text would give it away.
    Package(R"({"serviceBaseAddress": "http://api.partner.example", "apiKey": ")" + key + R"("})");
    const std::string refusal = Refusal();
    // The reason is checked first; otherwise an empty or unrelated message would pass the check
    // for the key as well.
    EXPECT_NE(refusal.find("must use https"), std::string::npos);
    EXPECT_EQ(refusal.find(key), std::string::npos);
    Package(R"({"serviceBaseAddress": "https://api.partner.example", "apiKey": 7})");
    EXPECT_NE(Refusal().find("\"apiKey\" is not a string"), std::string::npos);
}

TEST(PrintServiceSettings, TheShippedFileHoldsAnHttpsAddressAndNoKey) {
    // Read by its path in the source tree, so this test needs neither the fixture nor an asset
    // root.
    const std::string text =
        test_support::ReadText(std::string(CUBEHARBOR_SOURCE_DIR) + "/assets/PrintService.json");
    // Parsing accepts an empty key, while LoadPrintServiceSettings refuses a packaged file with
    // one as "no API key"; that is why the text is parsed directly here.
    const auto settings = print::ParsePrintServiceSettings(text);
    EXPECT_EQ(settings.baseAddress.rfind("https://", 0), 0u);
    EXPECT_EQ(settings.apiKey, "");
}

}  // namespace
