// Build step: the installable page's icons, drawn from the interface's own pixel art (the grass block of
// tools/sprites/Icons.txt) on the sky of the start screen.
//   web_icons <icon-book> <output-folder>
// writes icon-192.png and icon-512.png. The block fills the middle half of the square, so a phone that
// cuts the icon to a circle or a rounded square (a "maskable" icon) keeps all of it.
#include <exception>
#include <filesystem>
#include <iostream>

#include "atlas/PngEncoding.h"
#include "common/AssetFile.h"
#include "common/InputFile.h"
#include "sprites/PixelArt.h"

namespace fs = std::filesystem;

namespace {

constexpr atlas::Rgba kSky{122, 178, 238, 255};

// The block, centred on a square of `side` art pixels, each drawn `scale` pixels wide.
engine::Image Icon(const sprites::Canvas& block, int side, int scale) {
    sprites::Canvas canvas(side, side);
    canvas.FillRect(0, 0, side, side, kSky);
    canvas.Paste(block, (side - block.width()) / 2, (side - block.height()) / 2 + 1);
    return canvas.Scaled(scale);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: web_icons <icon-book> <output-folder>\n";
        return 2;
    }
    try {
        const fs::path book = argv[1], out = argv[2];
        const auto icons = sprites::ReadIconBook(assetgen::ReadTextFile(book), book.string());
        const auto block = icons.find("block");
        if (block == icons.end()) throw std::runtime_error(book.string() + " has no icon \"block\"");
        fs::create_directories(out);
        // The 16 art pixels of the block on 32: half the icon's side, 192 = 32 x 6 and 512 = 32 x 16.
        assetgen::WriteAsset(out / "icon-192.png", atlas::EncodePng(Icon(block->second, 32, 6)));
        assetgen::WriteAsset(out / "icon-512.png", atlas::EncodePng(Icon(block->second, 32, 16)));
    } catch (const std::exception& e) {
        std::cerr << "web_icons: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
