// The metadata file, byte for byte, and what the reader accepts.
#include <gtest/gtest.h>

#include "formats/Errors.h"
#include "storage/Database.h"
#include "storage/MetaDataXml.h"
#include "support/storage/StorageTestSupport.h"

namespace {

using namespace storage::test;
using Database::MetaData;

// UTF-8 form of U+FEFF. The writer always puts these three bytes first, while the reader takes a
// document with or without them, so the reading cases below use both forms.
const std::string kBom = "\xEF\xBB\xBF";
// Everything up to the root's start tag when at least one element follows. A MetaData with neither
// field closes its root in place, so that case can't be built from this constant.
const std::string kHead = kBom +
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<MetaData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n";

// Takes the length from the view, so bytes that are not valid UTF-8 reach the decoder unchanged.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// An unset field writes no element, but an empty string writes `<name />`. The reader needs that
// difference to tell the two apart.
TEST(MetaData, WritesTheSerializersDocumentExactly) {
    struct Case {
        MetaData metaData;
        std::string body;
    };
    const Case cases[] = {
        {{"My Castle", std::nullopt}, "  <name>My Castle</name>\n"},
        {{"Castle", "Tall & <old>"},
         "  <name>Castle</name>\n  <description>Tall &amp; &lt;old&gt;</description>\n"},
        {{std::nullopt, "only a description"}, "  <description>only a description</description>\n"},
        {{"", std::nullopt}, "  <name />\n"},
        {{"Grästorv 日本 🚀", std::nullopt}, "  <name>Grästorv 日本 🚀</name>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(storage::EncodeMetaDataXml(c.metaData), kHead + c.body + "</MetaData>\n");
    }
    // With neither field set the root is one self-closing tag, not a start and end tag with
    // nothing between.
    EXPECT_EQ(storage::EncodeMetaDataXml({}),
              kBom + "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" +
                  "<MetaData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                  "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" />\n");
}

// A conforming XML parser turns a raw carriage return into a newline, so plain copying would lose
// it. The empty name and the single space must come back as set strings, not as missing or trimmed
// ones.
TEST(MetaData, RoundTripsTextThatNeedsCare) {
    const std::string names[] = {"  spaces at both ends  ",
                                 "line\nbreak",
                                 "carriage\rreturn\r\n",
                                 "tab\tin",
                                 "quote \" and ' apostrophe",
                                 "]]> and &amp; literally",
                                 "",
                                 " "};
    for (const std::string& name : names) {
        // The prefix makes the two fields differ, so a mix-up of name and description would show.
        const MetaData metaData{name, "d " + name};
        const std::string xml = storage::EncodeMetaDataXml(metaData);
        EXPECT_EQ(storage::DecodeMetaDataXml(Bytes(xml)), metaData) << xml;
    }
}

TEST(MetaData, RefusesTextThatXmlCannotCarry) {
    // The bell and NUL characters are outside XML 1.0's character range, even as references, and
    // 0xFF never occurs in UTF-8. The length 5 keeps the NUL and the x after it; without it the
    // string would end at "nul".
    for (const std::string& name :
         {std::string("bell\x07"), std::string("nul\0x", 5), std::string("bad\xff")}) {
        EXPECT_THROW(storage::EncodeMetaDataXml({name, std::nullopt}), formats::FormatError);
    }
}

TEST(MetaData, ReadsAnyDocumentOfThatShape) {
    struct Case {
        std::string xml;
        MetaData expected;
    };
    // Element order, line ends, indentation and the declaration don't matter, CDATA counts as text
    // and unknown elements are skipped. An element marked xsi:nil reads as unset, not as an empty
    // string.
    const Case cases[] = {
        {"<MetaData><name>plain</name></MetaData>", {"plain", std::nullopt}},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<MetaData>\r\n\t<description>d</description>\r\n"
         "\t<name>n</name>\r\n</MetaData>",
         {"n", "d"}},
        {kBom + "<MetaData><name><![CDATA[a <b>]]></name><extra>x</extra></MetaData>",
         {"a <b>", std::nullopt}},
        {"<MetaData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><name xsi:nil=\"true\" "
         "/></MetaData>",
         {std::nullopt, std::nullopt}},
        {"<MetaData/>", {std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) EXPECT_EQ(storage::DecodeMetaDataXml(Bytes(c.xml)), c.expected) << c.xml;
}

TEST(MetaData, RepairsWhatTheWriterWouldRefuseSoItCanBeWrittenAgain) {
    struct Case {
        std::string name;  // raw, between <name> and </name>
        std::string expected;
    };
    // U+FFFD in UTF-8, put in once for each character or byte that can't be kept.
    const std::string replacement = "\xEF\xBF\xBD";
    // 0x110000 is one past the last code point and 55296 is 0xD800 in decimal. 0xC3 opens a
    // two-byte sequence that "(" can't finish, so only 0xC3 is replaced. References that aren't
    // well formed stay as text, as does one inside CDATA. The "raw" literal is split because the
    // hex escape would otherwise swallow the "c" of "control".
    const Case cases[] = {
        {"a&#0;b", "a" + replacement + "b"},
        {"bell&#7;&#x1F;", "bell" + replacement + replacement},
        {"half&#xD800;&#55296;", "half" + replacement + replacement},
        {"far&#x110000;&#99999999999;", "far" + replacement + replacement},
        {"bad\xff\xc3(", "bad" + replacement + replacement + "("},
        {"raw\x01"
         "control",
         "raw" + replacement + "control"},
        {"&lt;&gt;&amp;&apos;&quot;&#65;&#x42;&#x10FFFF;", "<>&'\"AB\xF4\x8F\xBF\xBF"},
        {"a&unknown;&#x;&#;&#X41;&", "a&unknown;&#x;&#;&#X41;&"},
        {"&#0000000000000065;", "A"},
        {"a<![CDATA[&#0;]]>b<!-- c -->d", "a&#0;bd"},
    };
    for (const Case& c : cases) {
        const MetaData read =
            storage::DecodeMetaDataXml(Bytes("<MetaData><name>" + c.name + "</name></MetaData>"));
        EXPECT_EQ(read.name, c.expected) << c.name;
        // Writing the repaired value must not throw, and reading it back must change nothing more.
        EXPECT_EQ(storage::DecodeMetaDataXml(Bytes(storage::EncodeMetaDataXml(read))), read) << c.name;
    }
}

TEST(MetaData, MalformedDocumentsFail) {
    const std::string cases[] = {"", "<MetaData><name>x</MetaData>", "not xml at all",
                                 "<Other><name>x</name></Other>",
                                 "<MetaData><name>x</name></MetaData><MetaData/>"};
    for (const std::string& xml : cases)
        EXPECT_THROW(storage::DecodeMetaDataXml(Bytes(xml)), formats::FormatError) << xml;
}

TEST(MetaData, StoreWritesReadsAndReportsMissingFiles) {
    ScopedStore store;
    const std::string id = Database::NewLocalStorage();
    // A missing file gives an empty result, unlike a damaged one, which throws at the end of this
    // test.
    EXPECT_FALSE(Database::LoadMetaData(id, false));

    Database::SaveMetaData(id, {"First", std::nullopt});
    Database::SaveMetaData(id, {"Second", std::nullopt});  // replaces
    const std::string file = Database::GetMetaDataFilePath(id, false);
    EXPECT_EQ(ReadText(file), kHead + "  <name>Second</name>\n</MetaData>\n");
    EXPECT_EQ(Database::LoadMetaData(id, false), (MetaData{"Second", std::nullopt}));
    // With true the first argument is a folder path instead of an id; both calls reach the same
    // file.
    EXPECT_EQ(Database::LoadMetaData(Database::pathLocalModels() + id, true),
              (MetaData{"Second", std::nullopt}));

    WriteText(file, "<MetaData><name>");
    try {
        Database::LoadMetaData(id, false);
        ADD_FAILURE() << "no error";
    } catch (const formats::FormatError& error) {
        // The error must name the file, since the parser's complaint alone would not tell which
        // creation is damaged.
        EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
    }
}

}  // namespace
