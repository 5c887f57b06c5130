/*
 * These tests check how a UI draw list is turned into pixels: coverage, clipping, blending,
 * texture orientation and filtering. The fixture binds an 80 x 60 render texture as the renderer's
 * screen target, and each test sends its quads through Draw, which renders a camera first and the
 * list on top, then reads the pixels back. Coordinates are pixels with the origin at the lower
 * left, so an expected value can be worked out from a pixel's position in its quad.
 */
#include "engine/support/RenderTestSupport.h"

namespace engine::rendertest {
namespace {

class RenderUiTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The screen size and the target below must stay equal, since the expected boxes take one
        // UI unit as one target pixel.
        Screen::SetSize(80, 60);
        screen = std::make_shared<RenderTexture>(80, 60);
        renderer->SetScreenTarget(screen);
    }
    // The screen after a black clear and the list.
    Image Draw(const ui::DrawList& list) {
        Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
        camera.targetTexture = nullptr;  // onto the screen target
        camera.Render();
        // This must follow the camera's render: the list is blended over what the target already
        // holds, and the camera lays down the black that the expected colours assume.
        renderer->DrawUI(list);
        return screen->ReadPixels();
    }
    static ui::Quad Flat(Vector2 min, Vector2 max, Color colour) {
        ui::Quad q;
        q.min = min;
        q.max = max;
        q.color = colour;
        return q;
    }
    std::shared_ptr<RenderTexture> screen;
};

// Pixels with red above `threshold`, as a bounding box in screen space (origin lower left).
struct Box {
    // The starting values are inverted, so the first matching pixel sets all four. An image
    // without a match keeps x0 above x1 and equals no real rectangle.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool operator==(const Box&) const = default;
};
Box RedBox(const Image& image, int threshold = 127) {
    Box box;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (PixelAt(image, x, y).r > threshold) {
                // The upper bounds are exclusive, like a quad's max: a single red pixel at (0, 0)
                // gives 0, 0, 1, 1.
                box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x + 1), box.y1 = std::max(box.y1, y + 1);
            }
    return box;
}

TEST_F(RenderUiTest, AQuadCoversExactlyThePixelRectangleItNames) {
    struct Case {
        Vector2 min, max;
        Box expected;
    } cases[] = {
        {{10, 20}, {30, 25}, {10, 20, 30, 25}},
        {{0, 0}, {1, 1}, {0, 0, 1, 1}},
        {{70, 50}, {80, 60}, {70, 50, 80, 60}},
        {{-5, -5}, {3, 90}, {0, 0, 3, 60}},  // partly off screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min.x << "," << c.min.y << " - " << c.max.x << "," << c.max.y);
        ui::DrawList list;
        list.quads.push_back(Flat(c.min, c.max, {1, 0, 0, 1}));
        EXPECT_EQ(RedBox(Draw(list)), c.expected);
    }
}

TEST_F(RenderUiTest, ClipRectangleScissorsTheQuad) {
    ui::DrawList list;
    ui::Quad q = Flat({10, 10}, {50, 40}, {1, 0, 0, 1});
    // The second corner is a maximum, not a size: x runs from 20 to 30, so the probe at x = 35 is
    // inside the quad but cut away. A size of 30 would have let it through.
    q.clip = ui::ScreenRect{{20, 0}, {30, 60}};
    list.quads.push_back(q);
    list.quads.push_back(Flat({60, 10}, {70, 20}, {1, 0, 0, 1}));  // a later quad without clip is whole
    const Image image = Draw(list);
    EXPECT_EQ(PixelAt(image, 15, 20).r, 0);
    EXPECT_EQ(PixelAt(image, 25, 20).r, 255);
    EXPECT_EQ(PixelAt(image, 35, 20).r, 0);
    EXPECT_EQ(PixelAt(image, 65, 15).r, 255);
}

TEST_F(RenderUiTest, QuadsBlendInListOrderOverTheScene) {
    ui::DrawList list;
    list.quads.push_back(Flat({0, 0}, {40, 60}, {1, 0, 0, 1}));
    // Half-transparent blue keeps half of what lies below: over red this gives 255 * 0.5, about
    // 128, in both red and blue; over black only the blue half remains.
    list.quads.push_back(Flat({20, 0}, {60, 60}, {0, 0, 1, 0.5f}));
    const Image image = Draw(list);
    const Rgba overRed = PixelAt(image, 30, 30), overBlack = PixelAt(image, 50, 30);
    EXPECT_NEAR(overRed.r, 128, 2);
    EXPECT_NEAR(overRed.b, 128, 2);
    EXPECT_EQ(overBlack.r, 0);
    EXPECT_NEAR(overBlack.b, 128, 2);
}

TEST_F(RenderUiTest, TextureCoordinatesPutTheTopRowWhereTheyName) {
    // A 1 x 2 picture: red top row, green bottom row. With v = 1 at the quad's lower edge and v = 0 at
    // its upper edge, it stands upright.
    auto picture = std::make_shared<Image>(1, 2);
    const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
    std::copy(red, red + 4, picture->Pixel(0, 0));
    std::copy(green, green + 4, picture->Pixel(0, 1));
    // White leaves the texels unchanged. The quad is 40 pixels high, so y = 45 samples v = 1 -
    // 35.5 / 40 = 0.11 and y = 15 samples v = 0.86, both beyond the texel centres at 0.25 and
    // 0.75, where clamped linear sampling shows one pure colour.
    ui::Quad q = Flat({10, 10}, {30, 50}, {1, 1, 1, 1});
    q.texture = picture;
    q.uvMin = {0, 1};
    q.uvMax = {1, 0};
    ui::DrawList list;
    list.quads.push_back(q);
    const Image image = Draw(list);
    EXPECT_EQ(PixelAt(image, 20, 45).r, 255);
    EXPECT_EQ(PixelAt(image, 20, 45).g, 0);
    EXPECT_EQ(PixelAt(image, 20, 15).g, 255);
    EXPECT_EQ(PixelAt(image, 20, 15).r, 0);
    // Colour multiplies the texture.
    list.quads[0].color = {0.5f, 1, 1, 1};
    EXPECT_NEAR(PixelAt(Draw(list), 20, 45).r, 128, 2);
}

TEST_F(RenderUiTest, NearestQuadsKeepHardPixelEdgesWhenScaled) {
    // A 2 x 1 picture, red then green, stretched over 40 pixels: linear sampling blends near the middle,
    // nearest does not.
    auto picture = std::make_shared<Image>(2, 1);
    const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
    std::copy(red, red + 4, picture->Pixel(0, 0));
    std::copy(green, green + 4, picture->Pixel(1, 0));
    ui::Quad q = Flat({10, 10}, {50, 30}, {1, 1, 1, 1});
    q.texture = picture;
    q.uvMin = {0, 1};
    q.uvMax = {1, 0};
    ui::DrawList list;
    list.quads.push_back(q);
    // The centre of pixel 28 lies at u = 18.5 / 40 = 0.4625, between the texel centres at 0.25 and
    // 0.75, so linear sampling gives about 42 percent green, or 108. The wide bounds only demand a
    // mixture.
    const int blended = PixelAt(Draw(list), 28, 20).g;
    EXPECT_GT(blended, 20);
    EXPECT_LT(blended, 235);
    list.quads[0].filter = ui::Filter::Nearest;
    const Image crisp = Draw(list);
    // Nearest switches at u = 0.5, which is x = 30: pixel 28 is still wholly red and pixel 31, at
    // u = 0.5375, wholly green.
    EXPECT_EQ(PixelAt(crisp, 28, 20).r, 255);
    EXPECT_EQ(PixelAt(crisp, 28, 20).g, 0);
    EXPECT_EQ(PixelAt(crisp, 31, 20).g, 255);
}

}  // namespace
}  // namespace engine::rendertest
