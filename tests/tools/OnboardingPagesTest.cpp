// The pictures of the editor's first-use pages, as the sprite step paints them: each shows what its page
// says (the titles of lang.xml's "onboarding_N_title"), found as the very art of the icon or button it
// is about, and none shows another page's subject.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/shell/SpriteNames.h"
#include "common/InputFile.h"
#include "sprites/SpritePainter.h"

namespace {

namespace fs = std::filesystem;

const sprites::SpriteSources& Sources() {
    static const sprites::SpriteSources sources = [] {
        const char* root = std::getenv("CUBEHARBOR_SOURCE_DIR");
        const fs::path book = fs::path(root ? root : ".") / "tools" / "sprites" / "Icons.txt";
        sprites::SpriteSources s;
        s.icons = sprites::ReadIconBook(assetgen::ReadTextFile(book), book.string());
        return s;
    }();
    return sources;
}

// Whether `art` appears somewhere in `picture`: at least four in five of its opaque pixels unchanged (a
// finger tapping it may cover a corner).
bool Shows(const sprites::Canvas& picture, const sprites::Canvas& art) {
    int opaque = 0;
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x) opaque += art.At(x, y).a == 255;
    for (int y0 = 0; y0 + art.height() <= picture.height(); ++y0)
        for (int x0 = 0; x0 + art.width() <= picture.width(); ++x0) {
            int same = 0;
            for (int y = 0; y < art.height(); ++y)
                for (int x = 0; x < art.width(); ++x)
                    same += art.At(x, y).a == 255 && picture.At(x0 + x, y0 + y) == art.At(x, y);
            if (5 * same >= 4 * opaque) return true;
        }
    return false;
}

struct Page {
    int number;
    const char* says;
    std::vector<std::string> shows;  // a sprite name, or "icon:NAME"
    std::vector<std::string> lacks;
};

sprites::Canvas Art(const std::string& name) {
    if (name.starts_with("icon:")) return Sources().icons.at(name.substr(5));
    return sprites::PaintSprite(name, Sources());
}

TEST(OnboardingPages, EachPictureShowsWhatItsPageSays) {
    const std::vector<Page> pages = {
        {2, "Draw blocks", {"Minecraft/Draw Active", "icon:finger"}, {"icon:rotate", "icon:chest"}},
        {3, "Look around", {"icon:rotate", "icon:finger"}, {"Minecraft/Draw Active", "icon:chest"}},
        {4, "Pick a block", {"icon:block", "icon:finger"}, {"icon:chest", "icon:rotate"}},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.says);
        const sprites::Canvas picture =
            sprites::PaintSprite(app::SpriteNames::OnboardingPage(page.number), Sources());
        for (const std::string& art : page.shows) EXPECT_TRUE(Shows(picture, Art(art))) << "shows " << art;
        for (const std::string& art : page.lacks) EXPECT_FALSE(Shows(picture, Art(art))) << "lacks " << art;
    }
}

}  // namespace
