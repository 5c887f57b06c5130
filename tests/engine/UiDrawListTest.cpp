/*
 * Checks the list of quads that the canvas hands over for drawing: their order, colour, corners
 * and texture coordinates. Each test builds images under the fixture's canvas, calls Draw() and
 * looks at the quads, often drawing again after changing one field. Corners are in pixels counted
 * from the lower left, whereas v runs from 0 at the texture's top row to 1 at its bottom. Most
 * expected corners are whole numbers because the canvas snaps to pixels unless a test turns that
 * off.
 */
#include <gtest/gtest.h>

#include "engine/support/UiTestScene.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui::test {
namespace {

class UiDrawListTest : public UiTest {
  protected:
    // Adds a coloured image at a given place, the form most tests start from. The colour doubles
    // as a label by which a quad is recognised in the list.
    Image& MakeImage(const std::string& name, Vector2 lowerLeft, Vector2 size, Color color,
                     Transform* parent = nullptr) {
        Image& image = MakeRect(name, lowerLeft, size, parent).gameObject().AddComponent<Image>();
        image.color = color;
        return image;
    }
    // A 10 x 20 texture whose top row is red and the rest blue, to tell its ends apart.
    static std::shared_ptr<engine::Image> Texture() {
        // The engine:: prefix matters: inside this namespace a plain Image is the UI component,
        // while this is the pixel data that a sprite shows.
        auto t = std::make_shared<engine::Image>(10, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 10; ++x) {
                uint8_t* p = t->Pixel(x, y);
                p[0] = y == 0 ? 255 : 0;
                p[2] = y == 0 ? 0 : 255;
                p[3] = 255;
            }
        return t;
    }
};

// The order is depth first: a parent, then its first child with everything below it, then the next
// child. Later quads cover earlier ones. The inactive image adds no quad, hence 4 and not 5.
TEST_F(UiDrawListTest, ParentsComeBeforeChildrenAndSiblingsInOrder) {
    const Color a(1, 0, 0, 1), b(0, 1, 0, 1), c(0, 0, 1, 1), d(1, 1, 0, 1);
    Image& parent = MakeImage("Parent", {0, 0}, {400, 400}, a);
    MakeImage("First", {0, 0}, {100, 100}, b, &parent.transform());
    Image& second = MakeImage("Second", {0, 0}, {100, 100}, c, &parent.transform());
    MakeImage("Grandchild", {0, 0}, {10, 10}, d, &second.transform());
    MakeImage("Hidden", {0, 0}, {10, 10}, d, &parent.transform()).gameObject().SetActive(false);
    const DrawList list = Draw();
    ASSERT_EQ(list.quads.size(), 4u);
    EXPECT_EQ(list.quads[0].color, a);
    EXPECT_EQ(list.quads[1].color, b);
    EXPECT_EQ(list.quads[2].color, c);
    EXPECT_EQ(list.quads[3].color, d);
}

TEST_F(UiDrawListTest, CanvasGroupAlphaMultipliesDown) {
    Image& panel = MakeImage("Panel", {0, 0}, {200, 200}, Color(1, 1, 1, 0.8f));
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& inner = MakeImage("Inner", {0, 0}, {100, 100}, Color(1), &panel.transform());
    inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& free = MakeImage("Free", {0, 0}, {50, 50}, Color(1), &inner.transform());
    const DrawList list = Draw();
    ASSERT_EQ(list.quads.size(), 3u);
    // A group also fades the image on its own object, and groups multiply on the way down: 0.8 *
    // 0.5 = 0.4 for the panel, 0.5 * 0.5 = 0.25 for the inner image. Free has no group yet and
    // takes over the 0.25.
    EXPECT_FLOAT_EQ(list.quads[0].color.w, 0.4f);
    EXPECT_FLOAT_EQ(list.quads[1].color.w, 0.25f);
    EXPECT_FLOAT_EQ(list.quads[2].color.w, 0.25f);

    // The new group has its default alpha of 1 and cuts off the two groups above, so Free is drawn
    // at full strength.
    free.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(Draw().quads[2].color.w, 1.0f);
    // A fully transparent branch draws nothing, but still covers what is below it for the pointer.
    panel.GetComponent<CanvasGroup>()->alpha = 0.0f;
    // The one quad left is Free, which does not take the panel's alpha of 0. Panel and Inner are
    // skipped altogether instead of being listed with zero alpha.
    EXPECT_EQ(Draw().quads.size(), 1u);
    EXPECT_EQ(events->RaycastAt({20, 20}), &free.gameObject());
}

TEST_F(UiDrawListTest, SpritesAreDrawnTheRightWayUp) {
    Image& image = MakeImage("Picture", {100, 100}, {50, 100}, Color(1));
    image.sprite = Sprite(Texture());
    const DrawList list = Draw();
    ASSERT_EQ(list.quads.size(), 1u);
    const Quad& q = list.quads[0];
    EXPECT_EQ(q.min, Vector2(100, 100));
    EXPECT_EQ(q.max, Vector2(150, 200));
    // The lower-left corner samples the bottom row (v = 1), the upper-right the top row (v = 0).
    EXPECT_EQ(q.uvMin, Vector2(0, 1));
    EXPECT_EQ(q.uvMax, Vector2(1, 0));
    EXPECT_EQ(q.texture, image.sprite.texture);

    // A region of an atlas: the top-left 5 x 4 pixels.
    image.sprite.rect = RectInt{0, 0, 5, 4};
    // 5 of 10 columns give u from 0 to 0.5. The 4 rows at the top of 20 give v from 0 to 0.2, with
    // 0.2 at the lower corner because v counts downwards.
    const Quad region = Draw().quads[0];
    EXPECT_EQ(region.uvMin, Vector2(0, 0.2f));
    EXPECT_EQ(region.uvMax, Vector2(0.5f, 0));
}

TEST_F(UiDrawListTest, AHalfTurnAboutTheCentreShowsTheSpriteUpsideDownInPlace) {
    Image& arrow = MakeImage("Arrow", {100, 100}, {50, 100}, Color(1));
    arrow.sprite = Sprite(Texture());
    // Rotation turns about the pivot, so it has to be in the centre for the image to stay where it
    // is. It is set before the upright quad is taken, which keeps the comparison to the rotation
    // alone.
    arrow.rectTransform().SetPivot({0.5f, 0.5f});
    const Quad upright = Draw().quads[0];
    arrow.transform().localRotation = engine::Euler(0, 0, 180);
    const Quad turned = Draw().quads[0];
    // The quad's min stays the lower-left corner on the screen even after the turn. The half turn
    // shows up in swapped texture coordinates instead of swapped corners.
    EXPECT_EQ(turned.min, upright.min);
    EXPECT_EQ(turned.max, upright.max);
    // The top row (v = 0) now lies at the bottom, and left and right change places.
    EXPECT_EQ(turned.uvMin, Vector2(1, 0));
    EXPECT_EQ(turned.uvMax, Vector2(0, 1));
    // Turned once more it is upright again.
    arrow.transform().localRotation = arrow.transform().localRotation * engine::Euler(0, 0, 180);
    EXPECT_EQ(Draw().quads[0].uvMin, upright.uvMin);
}

TEST_F(UiDrawListTest, PreserveAspectFitsTheSpriteByThePivot) {
    Image& image = MakeImage("Icon", {0, 0}, {100, 100}, Color(1));
    image.sprite = Sprite(Texture());  // 1:2
    image.preserveAspect = true;
    const Quad q = Draw().quads[0];
    // The 1:2 sprite at full height 100 is 50 wide. The 50 units left over are shared out by the
    // pivot, 25 on either side here.
    EXPECT_EQ(q.min, Vector2(25, 0));
    EXPECT_EQ(q.max, Vector2(75, 100));
}

TEST_F(UiDrawListTest, SlicedSpritesKeepTheirBorders) {
    Image& image = MakeImage("Panel", {0, 0}, {200, 100}, Color(1));
    image.sprite = Sprite(Texture());
    image.sprite.border = Vector4(2, 4, 3, 5);  // left, bottom, right, top
    image.type = Image::Type::Sliced;
    DrawList list = Draw();
    // Nine parts, row by row from the lower left: 0 is the lower-left corner, 4 the middle and 8
    // the upper-right corner. The right border of 3 and the top border of 5 put that last corner's
    // start at 200 - 3 = 197 and 100 - 5 = 95.
    ASSERT_EQ(list.quads.size(), 9u);
    EXPECT_EQ(list.quads[0].min, Vector2(0, 0));
    EXPECT_EQ(list.quads[0].max, Vector2(2, 4));     // lower-left corner at its pixel size
    EXPECT_EQ(list.quads[8].min, Vector2(197, 95));  // upper-right corner
    EXPECT_EQ(list.quads[8].max, Vector2(200, 100));
    EXPECT_EQ(list.quads[4].min, Vector2(2, 4));  // the stretched middle
    EXPECT_EQ(list.quads[4].max, Vector2(197, 95));
    // The borders are in sprite pixels: 2 of 10 columns is u = 0.2, and 4 of 20 rows from the
    // bottom is v = 0.8.
    EXPECT_FLOAT_EQ(list.quads[4].uvMin.x, 0.2f);
    EXPECT_FLOAT_EQ(list.quads[4].uvMin.y, 1.0f - 4.0f / 20.0f);

    image.fillCenter = false;
    EXPECT_EQ(Draw().quads.size(), 8u);
    // Smaller than its borders, the borders shrink together.
    canvas->pixelPerfect = false;
    image.rectTransform().SetSizeDelta({4, 100});
    list = Draw();
    // Left and right borders need 2 + 3 = 5 but have 4, so both are scaled by 4 / 5 and the left
    // one becomes 1.6. Snapping to whole pixels, switched off above, would hide that fraction.
    EXPECT_NEAR(list.quads[0].max.x - list.quads[0].min.x, 1.6f, 1e-4f);
}

TEST_F(UiDrawListTest, FilledImagesShowPartOfTheSprite) {
    Image& bar = MakeImage("Progress", {0, 0}, {200, 20}, Color(1));
    bar.sprite = Sprite(Texture());
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0.25f;
    Quad q = Draw().quads[0];
    EXPECT_EQ(q.max, Vector2(50, 20));
    // Quad and texture are cut together, so the sprite is cropped to its first quarter and not
    // squeezed into it.
    EXPECT_FLOAT_EQ(q.uvMax.x, 0.25f);
    // Origin 1 fills from the right: the last quarter of 200 starts at 150 and shows the sprite
    // from u = 0.75.
    bar.fillOrigin = 1;
    q = Draw().quads[0];
    EXPECT_EQ(q.min, Vector2(150, 0));
    EXPECT_FLOAT_EQ(q.uvMin.x, 0.75f);
}

TEST_F(UiDrawListTest, PixelPerfectCanvasesSnapImagesToWholePixels) {
    MakeImage("Box", {10.4f, 20.6f}, {30.2f, 40.2f}, Color(1));
    Quad q = Draw().quads[0];
    // Each edge is rounded by itself: left 10.4 to 10, right 40.6 to 41, bottom 20.6 to 21, top
    // 60.8 to 61. The width thus becomes 31 although 30.2 alone would round to 30.
    EXPECT_EQ(q.min, Vector2(10, 21));
    EXPECT_EQ(q.max, Vector2(41, 61));
    canvas->pixelPerfect = false;
    q = Draw().quads[0];
    EXPECT_NEAR(q.min.x, 10.4f, 1e-4f);
}

// Disabling just the image component is enough to take it out of both the draw list and raycasts,
// while its object stays active.
TEST_F(UiDrawListTest, DisabledGraphicsAreNotDrawn) {
    Image& image = MakeImage("Box", {0, 0}, {30, 40}, Color(1));
    image.enabled = false;
    EXPECT_TRUE(Draw().quads.empty());
    EXPECT_EQ(events->RaycastAt({10, 10}), nullptr);
}

}  // namespace
}  // namespace engine::ui::test
