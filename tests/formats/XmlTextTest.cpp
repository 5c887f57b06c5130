// Text written into XML or HTML keeps its meaning: each character with a meaning there becomes its entity,
// everything else (UTF-8 included) stays as it is.
#include <gtest/gtest.h>

#include "formats/XmlText.h"

namespace formats::test {
namespace {

TEST(XmlText, EscapesTheFiveSpecialCharactersAndNothingElse) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"a & b", "a &amp; b"},
        {"<object name=\"x\">", "&lt;object name=&quot;x&quot;&gt;"},
        {"it's", "it&apos;s"},
        {"&amp;", "&amp;amp;"},
        {"Grön ängel ✓", "Grön ängel ✓"},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(EscapeXmlText(text), escaped) << text;
}

}  // namespace
}  // namespace formats::test
