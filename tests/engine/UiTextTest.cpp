/*
 * Checks text from UTF-8 decoding through layout to the quads that reach the draw list. A test
 * sets fields on a label, reads its layout for lines, glyphs and the chosen pixel size, and often
 * draws the scene to compare the quads with that layout. Layout positions count downwards from the
 * top of the box, while screen positions count upwards. The later tests feed broken font files to
 * the font loader and check a label that has no font.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/support/UiTestScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine::ui::test {
namespace {

class UiTextTest : public UiTest {
  protected:
    // Sets the font on the label itself, so these tests do not depend on a default font, which one
    // test below needs to be absent.
    Text& MakeText(const std::string& s, Vector2 lowerLeft, Vector2 size, int fontSize = 16) {
        Text& t = MakeRect("Text", lowerLeft, size).gameObject().AddComponent<Text>();
        t.font = TestFont();
        t.fontSize = fontSize;
        t.text = s;
        return t;
    }
    // Glyphs are the quads that carry a texture, namely their atlas page. The quads are copied
    // out, so the results of two draws can be compared after the label has changed.
    static std::vector<Quad> GlyphQuads(const DrawList& list) {
        std::vector<Quad> out;
        for (const Quad& q : list.quads)
            if (q.texture) out.push_back(q);
        return out;
    }
};

TEST_F(UiTextTest, SwedishLettersAreRealGlyphsInsideTheRectangle) {
    Text& t = MakeText("Hej då, åäö ÅÄÖ!", {100, 100}, {400, 40});
    const TextLayout& layout = t.layout();
    size_t visible = 0;
    for (const PlacedGlyph& g : layout.glyphs) {
        // A placed glyph stores the byte offset of its character, not its index, because the
        // Swedish letters take two bytes each in UTF-8.
        const uint32_t c = utf8::DecodeAt(t.text, g.byte).value;
        EXPECT_FALSE(g.glyph->missing) << "U+" << std::hex << c;
        // The code points of å, ä, ö, Å, Ä and Ö. Each must come from face 0, the first face of
        // the font, and not from the fallback.
        if (c == 0xE5 || c == 0xE4 || c == 0xF6 || c == 0xC5 || c == 0xC4 || c == 0xD6) {
            EXPECT_EQ(g.glyph->face, 0) << "the pixel face has its own";
            EXPECT_GT(g.glyph->width, 0);
        }
        // A space has a glyph without width and produces no quad, so this count must equal the
        // number of quads drawn below.
        if (g.glyph->width > 0) ++visible;
    }
    EXPECT_EQ(visible, 13u) << "every character but the three spaces";
    const std::vector<Quad> quads = GlyphQuads(Draw());
    ASSERT_EQ(quads.size(), visible);
    for (const Quad& q : quads) {
        EXPECT_GE(q.min.x, 100.0f);
        EXPECT_LE(q.max.x, 500.0f);
        EXPECT_GE(q.min.y, 100.0f);
        EXPECT_LE(q.max.y, 140.0f);
        EXPECT_EQ(q.texture, t.font->page(0));
    }
}

TEST_F(UiTextTest, CharactersThePixelFaceLacksComeFromTheFallbackFace) {
    // Three characters in six bytes: one, two and three bytes long. The layout must give one glyph
    // per character, not per byte.
    Text& t = MakeText("A\u0100\uE000", {0, 0}, {300, 40});
    const TextLayout& layout = t.layout();
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.glyphs[0].glyph->face, 0);
    EXPECT_EQ(layout.glyphs[1].glyph->face, 1) << "A with macron is not in the pixel face";
    EXPECT_FALSE(layout.glyphs[1].glyph->missing);
    EXPECT_TRUE(layout.glyphs[2].glyph->missing) << "a private-use character is in neither";

    t.text = "ok\xff";  // a stray byte is shown, not a crash
    ASSERT_EQ(t.layout().glyphs.size(), 3u);
    // The byte 0xFF cannot occur in valid UTF-8, so it decodes to U+FFFD, the replacement
    // character, and still takes one place in the layout.
    EXPECT_EQ(t.layout().glyphs[2].glyph->codepoint, 0xFFFDu);
}

// Expected positions are offsets from the box's top-left corner, rounded to whole pixels. Centred:
// (200 - 16) / 2 = 92 across and (100 - 23.2) / 2 = 38.4, so 38 down. At the lower right: 200 - 16
// = 184 and 100 - 23.2 = 76.8, so 77.
struct AlignCase {
    TextAnchor anchor;
    float x, top;  // where the line starts in its 200 x 100 box
};

TEST_F(UiTextTest, AlignmentPlacesTheLineInTheBox) {
    // "Hi" is 16 pixels wide at size 16; a line is 23.2 pixels high.
    const AlignCase cases[] = {
        {TextAnchor::UpperLeft, 0, 0},      {TextAnchor::UpperCenter, 92, 0},
        {TextAnchor::UpperRight, 184, 0},   {TextAnchor::MiddleLeft, 0, 38},
        {TextAnchor::MiddleCenter, 92, 38}, {TextAnchor::MiddleRight, 184, 38},
        {TextAnchor::LowerLeft, 0, 77},     {TextAnchor::LowerCenter, 92, 77},
        {TextAnchor::LowerRight, 184, 77},
    };
    Text& t = MakeText("Hi", {100, 100}, {200, 100});
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        t.alignment = c.anchor;
        // Asked for again after each change of alignment: the same label must give a layout that
        // matches its current fields.
        const TextLayout& layout = t.layout();
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_FLOAT_EQ(layout.lines[0].x, c.x);
        EXPECT_FLOAT_EQ(layout.lines[0].top, c.top);
        EXPECT_FLOAT_EQ(layout.lines[0].width, 16.0f);
        // On screen the glyphs sit within the line's span, measured from the box's top-left (100, 200).
        for (const Quad& q : GlyphQuads(Draw())) {
            EXPECT_GE(q.min.x, 100 + c.x);
            EXPECT_LE(q.max.x, 100 + c.x + 16);
            // Flips the downward offset into screen space: for a middle line the top is at 200 -
            // 38 = 162 and the bottom at 138.8.
            EXPECT_LE(q.max.y, 200 - c.top);
            EXPECT_GE(q.min.y, 200 - c.top - layout.lineHeight);
        }
    }
}

TEST_F(UiTextTest, LongTextWrapsAtSpacesWithinTheWidth) {
    Text& t = MakeText("Build with blocks and take it to Minecraft", {0, 0}, {100, 200});
    const TextLayout& layout = t.layout();
    ASSERT_GT(layout.lines.size(), 3u);
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, 100.0f);
        // A line covers the bytes from firstByte up to but not including endByte, and the space it
        // breaks at belongs to neither line.
        const std::string shown = t.text.substr(line.firstByte, line.endByte - line.firstByte);
        // Lines break between words: each ends at a space or at the end of the text.
        EXPECT_TRUE(line.endByte == t.text.size() || t.text[line.endByte] == ' ') << shown;
    }
    // The end offset can serve as the length here only because the first line starts at byte 0.
    EXPECT_EQ(t.text.substr(layout.lines[0].firstByte, layout.lines[0].endByte), "Build with");

    // A word longer than the line is broken inside it.
    t.text = "Supercalifragilistic";
    // The word's 20 letters are 8 pixels wide each: 12 fit in 100 pixels (96), a thirteenth would
    // need 104, and the other 8 go to the second line.
    EXPECT_EQ(t.layout().lines.size(), 2u);
    EXPECT_FLOAT_EQ(t.layout().lines[0].width, 96.0f);

    // Without wrapping it runs over in one line.
    t.horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    EXPECT_EQ(t.layout().lines.size(), 1u);
    EXPECT_FLOAT_EQ(t.preferredWidth(), 160.0f);
}

TEST_F(UiTextTest, TruncationKeepsTheLinesThatFit) {
    Text& t = MakeText("one\ntwo\nthree\nfour", {0, 0}, {200, 50});
    // Two lines take 46.4 pixels and a third would need 69.6. The line breaks in the text are
    // kept, so the four words make four lines once overflow is allowed.
    EXPECT_EQ(t.layout().lines.size(), 2u) << "two lines of 23.2 pixels fit in 50";
    EXPECT_TRUE(t.layout().truncated);
    t.verticalOverflow = Text::VerticalWrapMode::Overflow;
    EXPECT_EQ(t.layout().lines.size(), 4u);
}

TEST_F(UiTextTest, BestFitPicksTheLargestSizeThatFits) {
    Text& t = MakeText("Export to Minecraft", {0, 0}, {160, 40});
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 8;
    t.resizeTextMaxSize = 64;
    // Taken as a copy, because it is compared with a later layout of the same label after its box
    // has grown.
    const TextLayout small = t.layout();
    EXPECT_LT(small.pixelSize, 64);
    EXPECT_LE(small.size.y, 40.0f);
    EXPECT_FALSE(small.truncated);
    // One size larger would not fit.
    TextSettings bigger;
    bigger.pixelSize = small.pixelSize + 1;
    bigger.extent = {160, 40};
    // With truncation on, the lines that do not fit would be dropped and the height could stay
    // within the box; off, the full height is measured.
    bigger.truncate = false;
    EXPECT_GT(LayoutText(*t.font, t.text, bigger).size.y, 40.0f);

    // Sizes that were only tried take no room in the atlas; the one drawn does.
    Draw();
    // A page of -1 marks a glyph that has been measured but not placed in the atlas. Drawing has
    // to come first, since that is what places the glyphs of the chosen size.
    EXPECT_GE(t.font->GetGlyph('E', small.pixelSize).page, 0);
    EXPECT_EQ(t.font->GetGlyph('E', small.pixelSize + 1).page, -1);

    t.rectTransform().SetSizeDelta({600, 200});
    EXPECT_GT(t.layout().pixelSize, small.pixelSize);
}

TEST_F(UiTextTest, PixelTextIsDrawnTexelForTexelWithHardEdges) {
    // The label starts at a fractional position, so whole-pixel edges can only come from snapping.
    Text& t = MakeText("Crisp å", {10.3f, 20.6f}, {200, 40});
    const std::vector<Quad> quads = GlyphQuads(Draw());
    ASSERT_FALSE(quads.empty());
    const auto page = t.font->page(0);
    for (const Quad& q : quads) {
        EXPECT_EQ(q.filter, Filter::Nearest);
        EXPECT_EQ(q.min, glm::round(q.min)) << "on whole pixels";
        EXPECT_EQ(q.max, glm::round(q.max));
        // One texel per pixel.
        EXPECT_FLOAT_EQ((q.max.x - q.min.x) / page->width, q.uvMax.x - q.uvMin.x);
        // The difference is taken the other way round from x because v runs down the page: the
        // quad's lower edge has the larger v.
        EXPECT_FLOAT_EQ((q.max.y - q.min.y) / page->height, q.uvMin.y - q.uvMax.y);
        // Every texel of the glyph is fully on or off.
        const int x0 = static_cast<int>(std::lround(q.uvMin.x * page->width));
        // The glyph's top row in the page is at uvMax.y. Rounding, not truncating, recovers the
        // whole texel even when the division left the value slightly below it.
        const int y0 = static_cast<int>(std::lround(q.uvMax.y * page->height));
        const int w = static_cast<int>(q.max.x - q.min.x), h = static_cast<int>(q.max.y - q.min.y);
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const uint8_t a = page->Pixel(x, y)[3];
                ASSERT_TRUE(a == 0 || a == 255) << int(a);
            }
    }
}

TEST_F(UiTextTest, TextFollowsTheCanvasScaleAndStretchesWhenAnimated) {
    Text& t = MakeText("Ab", {0, 0}, {100, 40});
    const std::vector<Quad> at1 = GlyphQuads(Draw());
    canvas->scaleFactor = 2.0f;
    // Font size 16 times canvas scale 2.
    EXPECT_EQ(t.layout().pixelSize, 32) << "rasterised at its size on screen";
    const std::vector<Quad> at2 = GlyphQuads(Draw());
    ASSERT_EQ(at1.size(), at2.size());
    EXPECT_NEAR(at2[0].max.x - at2[0].min.x, 2 * (at1[0].max.x - at1[0].min.x), 1.0f);
    EXPECT_EQ(at2[0].filter, Filter::Nearest);

    // Scaling the transform stretches the 32-pixel glyphs to 41.6 pixels on screen. Texels no
    // longer match pixels, hence the switch to linear filtering.
    t.transform().localScale = Vector3(1.3f);  // a pop-in animation
    const std::vector<Quad> scaled = GlyphQuads(Draw());
    EXPECT_EQ(t.layout().pixelSize, 32) << "no new glyphs for every frame of an animation";
    EXPECT_EQ(scaled[0].filter, Filter::Linear);
}

TEST_F(UiTextTest, APixelFaceIsDrawnOnlyAtWholeMultiplesOfItsGrid) {
    // The pixel face's dots are one pixel at 16: between multiples some strokes would be one pixel wide
    // and some two. A face without a grid takes the nearest whole pixel.
    const auto smooth = Font::FromFiles({SourceDir() + "/assets/Fonts/DejaVuSans.ttf"}, false);
    // The size on screen is fontSize * canvasScale. The pixel face goes to the nearest multiple of
    // 16, with halves going up and never below 16: 22 gives 16, 24 gives 32, 40 gives 48 and 8
    // gives 16. The smooth face only rounds: 32 * 1.042 = 33.3 gives 33.
    struct Case {
        int fontSize;
        float canvasScale;
        int pixel, smoothPixel;
    };
    for (const Case& c :
         {Case{16, 1.0f, 16, 16}, Case{22, 1.0f, 16, 22}, Case{24, 1.0f, 32, 24}, Case{28, 1.0f, 32, 28},
          Case{32, 1.042f, 32, 33}, Case{40, 1.0f, 48, 40}, Case{8, 1.0f, 16, 8}, Case{32, 1.5f, 48, 48}}) {
        SCOPED_TRACE(std::to_string(c.fontSize) + " at " + std::to_string(c.canvasScale));
        canvas->scaleFactor = c.canvasScale;
        Text& pixel = MakeText("Ab", {0, 0}, {300, 80}, c.fontSize);
        EXPECT_EQ(pixel.layout().pixelSize, c.pixel);
        Text& other = MakeText("Ab", {0, 100}, {300, 80}, c.fontSize);
        other.font = smooth;
        EXPECT_EQ(other.layout().pixelSize, c.smoothPixel);
    }
}

TEST_F(UiTextTest, ADropShadowLiesOneDotRightAndDownUnderEachGlyph) {
    Text& t = MakeText("Hi", {100, 100}, {200, 60}, 32);
    t.color = Color(1, 1, 1, 0.8f);
    const std::vector<Quad> plain = GlyphQuads(Draw());
    t.shadowColor = Color(0.25f, 0.25f, 0.25f, 1);
    const std::vector<Quad> shadowed = GlyphQuads(Draw());
    ASSERT_EQ(shadowed.size(), 2 * plain.size()) << "a shadow copy of every glyph, drawn first";
    for (size_t i = 0; i < plain.size(); ++i) {
        // With n glyphs, quads 0 to n - 1 are the shadows and n to 2n - 1 the glyphs, in the same
        // order. Drawing all shadows first keeps a shadow from covering a neighbouring glyph.
        const Quad& shadow = shadowed[i];
        const Quad& glyph = shadowed[plain.size() + i];
        EXPECT_EQ(glyph.min, plain[i].min) << "the glyph stays where it was";
        EXPECT_EQ(shadow.min, glyph.min + Vector2(2, -2)) << "one dot of a 32-pixel face is two pixels";
        EXPECT_EQ(shadow.max, glyph.max + Vector2(2, -2));
        // The shadow's own alpha of 1 is multiplied by the label's 0.8.
        EXPECT_EQ(shadow.color, Color(0.25f, 0.25f, 0.25f, 0.8f)) << "fading with the label";
    }
}

TEST_F(UiTextTest, FontFilesThatAreNotFontsAreRefusedByName) {
    const std::filesystem::path bogus = std::filesystem::temp_directory_path() / "cubeharbor-not-a-font.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(bogus) << "this is not a font";
    try {
        FontFace::FromFile(bogus);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cubeharbor-not-a-font.ttf"), std::string::npos) << e.what();
    }
    std::filesystem::remove(bogus);
    EXPECT_THROW(FontFace::FromFile("/nonexistent/font.ttf"), std::runtime_error);
    EXPECT_THROW(FontFace::FromBytes({}, "empty"), std::runtime_error);
}

// Every face either refuses damaged bytes or stays within them: its look-ups and bitmaps work (the
// sanitizer build sees any read outside).
void ExpectDamagedFontIsSafe(std::vector<uint8_t> bytes, const std::string& damage) {
    SCOPED_TRACE(damage);
    std::shared_ptr<FontFace> face;
    try {
        face = FontFace::FromBytes(std::move(bytes), "damaged.ttf");
    } catch (const std::runtime_error&) {
        // Refusal is a valid outcome, but only as a runtime_error: any other exception leaves this
        // function and fails the test.
        return;
    }
    face->verticalMetrics();
    // The letters A, g, å and the euro sign, each kerned against V below. Most results are
    // dropped, since making the reads is the point.
    for (uint32_t codepoint : {0x41u, 0x67u, 0xE5u, 0x20ACu}) {
        const int glyph = face->GlyphIndex(codepoint);
        face->AdvanceWidth(glyph);
        face->KernAdvance(glyph, face->GlyphIndex(0x56u));
        const FontFace::Bitmap bitmap = face->Rasterize(glyph, face->ScaleForSize(24.0f));
        EXPECT_EQ(bitmap.coverage.size(), static_cast<size_t>(bitmap.width) * bitmap.height);
    }
}

// A file that cannot be opened gives an empty vector, so the caller checks the size before it
// reads header bytes.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(UiTextTest, DamagedFontsAreRefusedOrReadWithinTheirBytes) {
    // A small face whose glyph offsets the fuzzer bent to point past the glyph table.
    ExpectDamagedFontIsSafe(ReadBytes(SourceDir() + "/tests/engine/data/glyph-outside-its-table.ttf"),
                            "glyph outside its table");
    // Each table of a real face moved past the end of the file, made longer than the file, or cut short.
    const std::vector<uint8_t> font = ReadBytes(SourceDir() + "/assets/Fonts/DejaVuSans.ttf");
    ASSERT_GT(font.size(), 12u);
    // A TrueType file opens with a 12-byte header holding the table count in bytes 4 and 5, high
    // byte first. One 16-byte record per table follows: tag, checksum, offset and length, four
    // bytes each.
    const size_t tables = static_cast<size_t>(font[4] << 8 | font[5]);
    const auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    };
    for (size_t t = 0; t < tables; ++t) {
        const size_t entry = 12 + 16 * t;
        const std::string tag(font.begin() + static_cast<std::ptrdiff_t>(entry),
                              font.begin() + static_cast<std::ptrdiff_t>(entry) + 4);
        std::vector<uint8_t> moved = font, longer = font;
        // The offset is so close to 2^32 that adding a length of 256 or more in 32 bits wraps
        // round to a small number, which a bounds check on the sum would accept.
        put32(moved, entry + 8, 0xFFFFFF00u);
        put32(longer, entry + 12, 0x7FFFFFFFu);
        ExpectDamagedFontIsSafe(std::move(moved), tag + " moved past the end");
        ExpectDamagedFontIsSafe(std::move(longer), tag + " longer than the file");
    }
    // The shortest cut, 300 bytes, has room for the header and at most 18 table records.
    for (size_t keep : {font.size() / 2, font.size() / 8, size_t{300}})
        ExpectDamagedFontIsSafe(
            std::vector<uint8_t>(font.begin(), font.begin() + static_cast<std::ptrdiff_t>(keep)),
            "cut to " + std::to_string(keep) + " bytes");
}

TEST_F(UiTextTest, TextWithoutAnyFontDrawsNothing) {
    Text& t = MakeRect("Label", {0, 0}, {100, 20}).gameObject().AddComponent<Text>();
    t.text = "hidden";
    // The rest of the test relies on no default font being set, which would otherwise draw the
    // label.
    ASSERT_EQ(DefaultFont(), nullptr);
    EXPECT_TRUE(Draw().quads.empty());
    SetDefaultFont(TestFont());
    EXPECT_EQ(Draw().quads.size(), 6u);
    // The default font is shared by the whole process, so it is cleared again for the tests that
    // follow.
    SetDefaultFont(nullptr);
}

}  // namespace
}  // namespace engine::ui::test
