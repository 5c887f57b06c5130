// Pictures made smaller to fit a box: the aspect ratio kept, never enlarged, each pixel the average of
// what it covers.
#include <gtest/gtest.h>

#include "engine/ImageScale.h"

namespace engine {
namespace {

Image Filled(int width, int height, uint8_t value) {
    Image image(width, height);
    std::fill(image.rgba.begin(), image.rgba.end(), value);
    return image;
}

TEST(ImageScale, FitsTheBoxKeepingTheAspectRatioAndNeverEnlarges) {
    struct Case {
        int width, height, maxWidth, maxHeight, fitWidth, fitHeight;
    };
    for (const Case& c : std::vector<Case>{{1200, 800, 512, 512, 512, 341},
                                           {800, 1200, 512, 512, 341, 512},
                                           {5792, 5792, 512, 512, 512, 512},
                                           {200, 146, 512, 512, 200, 146},  // fits: as it was
                                           {4000, 1, 100, 100, 100, 1},     // never thinner than a pixel
                                           {10, 10, 0, -4, 1, 1}}) {
        const Image fitted = ScaledToFit(Filled(c.width, c.height, 9), c.maxWidth, c.maxHeight);
        EXPECT_EQ(fitted.width, c.fitWidth) << c.width << "x" << c.height;
        EXPECT_EQ(fitted.height, c.fitHeight) << c.width << "x" << c.height;
        EXPECT_EQ(fitted.rgba.size(), static_cast<size_t>(c.fitWidth) * c.fitHeight * 4);
    }
}

TEST(ImageScale, EachPixelIsTheAverageOfTheSourcePixelsItCovers) {
    // Columns alternate black and white: halved, every pixel is the grey between them.
    Image stripes(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = stripes.Pixel(x, y);
            p[0] = p[1] = p[2] = x % 2 ? 255 : 0;
            p[3] = 255;
        }
    const Image halved = ScaledToFit(stripes, 4, 4);
    ASSERT_EQ(halved.width, 4);
    ASSERT_EQ(halved.height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(halved.Pixel(x, y)[0], 128) << x << " " << y;
            EXPECT_EQ(halved.Pixel(x, y)[3], 255);
        }
}

}  // namespace
}  // namespace engine
