#include "atlas/GlassArt.h"

#include "atlas/DyeColors.h"
#include "atlas/Noise.h"

namespace atlas {

namespace {

enum class Pane { Frame, FrameShadow, Glint, Clear };

// Where a pixel sits in a pane of glass: the frame is lit on its top and left, and a pair of
// diagonal glints crosses the upper left of the pane.
Pane PaneAt(int x, int y) {
    const int last = kTileSize - 1;
    if (x == last || y == last) return Pane::FrameShadow;
    if (x == 0 || y == 0) return Pane::Frame;
    // Two-pixel-wide strokes, so the glint survives being seen at an angle.
    int diagonal = x + y;
    if ((diagonal == 6 || diagonal == 7) && x >= 2 && x <= 5) return Pane::Glint;
    if (diagonal == 10 && x >= 3 && x <= 5) return Pane::Glint;
    if ((diagonal == 21 || diagonal == 22) && x >= 10 && x <= 12) return Pane::Glint;
    return Pane::Clear;
}

}  // namespace

BlockFaces GlassArt() {
    return BlockFaces::Same(Tile::Paint([](int x, int y) {
        switch (PaneAt(x, y)) {
            case Pane::Frame:
                return Random01(2801, x, y) > 0.8f ? Hex(0xc5dde2) : Hex(0xdcecef);
            case Pane::FrameShadow:
                return Hex(0x9fbdc4);
            case Pane::Glint:
                return Hex(0xffffff, 170);
            case Pane::Clear:
                break;
        }
        return kTransparent;
    }));
}

BlockFaces StainedGlassArt(int dye) {
    const Rgba tint = DyeColor(dye);
    // Dark dyes need a lighter frame to stay visible; light ones a darker frame.
    const Rgba frame = Luma(tint) < 0.3f ? Mix(tint, Hex(0xffffff), 0.25f) : Shade(tint, 0.8f);
    return BlockFaces::Same(Tile::Paint([&](int x, int y) {
        switch (PaneAt(x, y)) {
            case Pane::Frame:
                return WithAlpha(frame, 235);
            case Pane::FrameShadow:
                return WithAlpha(Shade(frame, 0.8f), 235);
            case Pane::Glint:
                return WithAlpha(Mix(tint, Hex(0xffffff), 0.6f), 190);
            case Pane::Clear:
                break;
        }
        float t = Random01(2901 + dye, x, y);
        return WithAlpha(Shade(tint, 0.96f + 0.06f * t), kStainedPaneAlpha);
    }));
}

}  // namespace atlas
