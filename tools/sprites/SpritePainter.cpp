#include "sprites/SpritePainter.h"

#include <functional>
#include <stdexcept>

#include "app/shell/SpriteNames.h"

namespace sprites {
namespace {

using atlas::Hex;
using atlas::Rgba;

// With an icon of 16 pixels this leaves a margin of 4 on each side, the offset used when icons are
// pasted onto buttons.
constexpr int kButton = 24;  // tool and icon buttons
constexpr int kIcon = 16;

// The fill of a button and its two bevel colours; Bevel swaps the latter two for the pressed look.
struct Face {
    Rgba face, light, shadow;
};
const Face kStone{Hex(0x8b8b8b), Hex(0xc6c6c6), Hex(0x5a5a5a)};
const Face kGold{Hex(0xf2c230), Hex(0xffe680), Hex(0xb08a17)};
const Face kGrass{Hex(0x5d9b3a), Hex(0x8fcf5f), Hex(0x3f6e25)};
const Rgba kOutline = Hex(0x1b1b1b);
const Rgba kSlab = Hex(0x1d1f24, 230);
const Rgba kSlabBorder = Hex(0x4a4f5a);

// A chunky block face: outline, a lighter top-left and a darker bottom-right bevel of two art pixels;
// pressed, the face is a shade darker and the bevel swaps.
Canvas Bevel(int w, int h, const Face& f, bool pressed = false) {
    Canvas c(w, h);
    c.FillRect(0, 0, w, h, kOutline);
    const Rgba face = pressed ? atlas::Shade(f.face, 0.85f) : f.face;
    const Rgba upper = pressed ? f.shadow : f.light, lower = pressed ? f.light : f.shadow;
    // The order matters, as each fill covers part of the one before. At 24 pixels the lower colour
    // fills 1 to 22, the upper colour covers 1 to 20 and the face 3 to 20, leaving two pixels of
    // upper bevel at the top left and two of lower bevel at the bottom right.
    c.FillRect(1, 1, w - 2, h - 2, lower);
    c.FillRect(1, 1, w - 4, h - 4, upper);
    c.FillRect(3, 3, w - 6, h - 6, face);
    return c;
}

// The reference points into `s.icons` and stays valid only as long as that map entry does.
const Canvas& Icon(const SpriteSources& s, const std::string& name) {
    const auto found = s.icons.find(name);
    if (found == s.icons.end()) throw std::runtime_error("no icon \"" + name + "\" in the icon book");
    return found->second;
}

// A 24 x 24 button with an icon in the middle (a pixel lower when pressed).
Canvas IconButton(const SpriteSources& s, const std::string& icon, const Face& face, bool pressed = false) {
    Canvas c = Bevel(kButton, kButton, face, pressed);
    c.Paste(Icon(s, icon), 4, pressed ? 5 : 4);
    return c;
}

// Pastes the icons on top of each other in the order given, all centred; at the default size the
// offset is zero.
Canvas Layered(const SpriteSources& s, std::initializer_list<const char*> icons, int w = kIcon,
               int h = kIcon) {
    Canvas c(w, h);
    for (const char* icon : icons) c.Paste(Icon(s, icon), (w - kIcon) / 2, (h - kIcon) / 2);
    return c;
}

// One icon for Composed, with the position of its top left corner.
struct Placed {
    const char* icon;
    int x, y;
};
// Icons laid over each other on a transparent picture, the later ones in front.
Canvas Composed(const SpriteSources& s, int w, int h, std::initializer_list<Placed> icons) {
    Canvas c(w, h);
    for (const Placed& p : icons) c.Paste(Icon(s, p.icon), p.x, p.y);
    return c;
}

// The speaker with its waves or with a red cross.
Canvas SoundButton(const SpriteSources& s, const char* sound) {
    Canvas c = Bevel(kButton, kButton, kStone);
    // The two icons are first joined on a transparent canvas of their own, then placed on the
    // button as one.
    c.Paste(Layered(s, {"speaker", sound}), 4, 4);
    return c;
}

// The brush size buttons: a disc or a square growing with the size.
Canvas BrushSize(const std::string& shape, int size, bool active) {
    Canvas c = Bevel(kButton, kButton, active ? kGold : kStone);
    // The mark is 4 pixels across at size 1 and grows by 2 per size. An even width lets it sit
    // exactly around the button's centre, which lies between pixels 11 and 12.
    const int d = 2 * size + 2;
    const float r = static_cast<float>(d) / 2.0f, centre = static_cast<float>(kButton) / 2.0f;
    Canvas mark(kButton, kButton);
    for (int y = 0; y < kButton; ++y)
        for (int x = 0; x < kButton; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre,
                        dy = static_cast<float>(y) + 0.5f - centre;
            // Measured from pixel centres, so both sides come out alike. At size 1 the radius is
            // 2: the square fills 4 x 4 pixels, while the disc loses its four corners, where the
            // squared distance is 4.5. Shapes other than "Cube" are drawn as discs.
            const bool in =
                shape == "Cube" ? std::abs(dx) < r && std::abs(dy) < r : dx * dx + dy * dy < r * r;
            if (in) mark.Put(x, y, Hex(0xffffff));
        }
    // The mark needs a transparent canvas of its own because Outlined only colours transparent
    // pixels; on the opaque button it would find none.
    c.Paste(mark.Outlined(kOutline), 0, 0);
    return c;
}

// A first-use page: a dark slab with a few icons telling the step.
Canvas Page(const SpriteSources& s, int page) {
    Canvas c(64, 40);
    c.FillRect(0, 0, 64, 40, kSlabBorder);
    c.FillRect(1, 1, 62, 38, kSlab);
    const auto at = [&](const char* icon, int x, int y) { c.Paste(Icon(s, icon), x, y); };
    switch (page) {
        case 1:  // touch and drag to draw blocks
            at("block", 6, 14), at("block", 18, 14), at("block", 12, 6), at("pencil", 34, 8),
                at("finger", 42, 20);
            break;
        case 2:  // "Draw blocks": pick a tool from the strip, then drag
            c.Paste(IconButton(s, "pencil", kGold), 6, 6), c.Paste(IconButton(s, "eraser", kStone), 34, 6);
            at("finger", 12, 22);
            break;
        case 3:  // "Look around": drag to turn, pinch to zoom
            at("block", 8, 12), at("rotate", 26, 4), at("finger", 40, 18), at("finger", 26, 20);
            break;
        case 4: {  // "Pick a block": the block button opens the blocks to choose from
            const Rgba kinds[] = {Hex(0x5d9b3a), Hex(0x8b8b8b), Hex(0xb02e26),
                                  Hex(0xc9925a), Hex(0x6fd3e6), Hex(0xf2c230)};
            for (int i = 0; i < 6; ++i) {
                const int x = 4 + (i % 3) * 10, y = 9 + (i / 3) * 10;
                c.FillRect(x, y, 9, 9, kOutline);
                c.FillRect(x + 1, y + 1, 7, 7, kinds[i]);
                c.FillRect(x + 1, y + 1, 7, 2, atlas::Shade(kinds[i], 1.25f));
            }
            c.Paste(IconButton(s, "block", kStone), 36, 6), at("finger", 44, 20);
            break;
        }
        default:
            throw std::runtime_error("no first-use page " + std::to_string(page));
    }
    return c;
}

}  // namespace

Canvas PaintSprite(const std::string& name, const SpriteSources& s) {
    namespace names = app::SpriteNames;
    static const std::map<std::string, std::string> toolIcons = {{"Minecraft/Draw", "pencil"},
                                                                 {"Minecraft/Erase", "eraser"},
                                                                 {"Minecraft/Paint", "brush"},
                                                                 {"Minecraft/Fill", "bucket"},
                                                                 {"Minecraft/Extrude", "extrude"},
                                                                 {"Minecraft/Raise Ground", "raise"},
                                                                 {"Minecraft/Lower Ground", "lower"},
                                                                 {"Minecraft/Move 2", "move"},
                                                                 {"Minecraft/Rotate", "rotate"},
                                                                 {"Minecraft/Copy 2", "copy"},
                                                                 {"Minecraft/Object", "chest"},
                                                                 {"Minecraft/Eyedropper", "pipette"},
                                                                 {"pen", "pen"},
                                                                 {"eraser", "eraser"},
                                                                 {"bucket", "bucket"},
                                                                 {"translate", "move"},
                                                                 {"rotate", "rotate"}};
    const std::string active(names::kActiveSuffix);
    for (const auto& [tool, icon] : toolIcons) {
        if (name == tool) return IconButton(s, icon, kStone);
        if (name == tool + active) return IconButton(s, icon, kGold);
        for (const std::string folder : {"", "Buttons/"}) {
            if (name == folder + tool + "_button_icon_0") return IconButton(s, icon, kStone);
            if (name == folder + tool + "_button_icon_1") return IconButton(s, icon, kGold);
        }
    }
    for (std::string_view shape : names::kBrushShapes)
        for (int size = 1; size <= names::kBrushSizeCount; ++size)
            for (bool on : {false, true})
                if (name == names::BrushSize(shape, size, on)) return BrushSize(std::string(shape), size, on);
    // A shape's face: lit gold with its icon when it is the tube's shape, plain stone otherwise (the
    // icon in front of the face shows which shape the button is).
    for (std::string_view shape : names::kFreeformShapes) {
        for (const std::string folder : {"GUI/shapes2/", "Buttons/"})
            if (name == folder + std::string(shape) + "_button_icon_1")
                return IconButton(s, std::string(shape), kGold);
        if (name == "GUI/shapes2/" + std::string(shape) + "_icon") return Icon(s, std::string(shape));
    }
    if (name == "GUI/shapes2/shape_deactive" || name == "Buttons/shape_deactive")
        return Bevel(kButton, kButton, kStone);
    if (name == "GUI/palette2/color_mask" || name == "Buttons/color_mask") return Icon(s, "square");
    if (name == "GUI/palette2/color_mask_1" || name == "Buttons/color_mask_1")
        return Layered(s, {"square", "check"});
    if (name.starts_with("Objects/"))
        for (const auto& [obj, model] : s.objects)
            if (name == names::Object(obj)) return DrawVoxelSprite(model, s.kindColours, 32);
    for (int page = 1; page <= names::kOnboardingPageCount; ++page)
        if (name == names::OnboardingPage(page)) return Page(s, page);

    static const std::map<std::string, std::function<Canvas(const SpriteSources&)>> others = {
        {"Minecraft/button_back", [](const SpriteSources&) { return Bevel(48, 16, kStone); }},
        {"Minecraft/button_back_pressed", [](const SpriteSources&) { return Bevel(48, 16, kStone, true); }},
        {"Minecraft/back_button", [](const SpriteSources& s) { return IconButton(s, "back", kStone); }},
        {"Minecraft/back_button_pressed",
         [](const SpriteSources& s) { return IconButton(s, "back", kStone, true); }},
        {"Minecraft/new_icon", [](const SpriteSources& s) { return IconButton(s, "plus", kGrass); }},
        {"Minecraft/new_icon_pressed",
         [](const SpriteSources& s) { return IconButton(s, "plus", kGrass, true); }},
        {"Minecraft/Sound_on", [](const SpriteSources& s) { return SoundButton(s, "waves"); }},
        {"Minecraft/Sound_off", [](const SpriteSources& s) { return SoundButton(s, "mute"); }},
        {"Minecraft/Size", [](const SpriteSources& s) { return IconButton(s, "resize", kStone); }},
        {"Minecraft/Size Active", [](const SpriteSources& s) { return IconButton(s, "resize", kGold); }},
        {"Minecraft/Undo", [](const SpriteSources& s) { return IconButton(s, "undo", kStone); }},
        {"Minecraft/Redo", [](const SpriteSources& s) { return IconButton(s, "redo", kStone); }},
        {"Minecraft/Options", [](const SpriteSources& s) { return IconButton(s, "cog", kStone); }},
        {"Minecraft/Tubes", [](const SpriteSources& s) { return IconButton(s, "pen", kStone); }},
        {"Minecraft/object_icon", [](const SpriteSources& s) { return Icon(s, "chest"); }},
        {"Minecraft/attention_icon", [](const SpriteSources& s) { return Icon(s, "attention"); }},
        {"Minecraft/settings_icon", [](const SpriteSources& s) { return Icon(s, "cog"); }},
        {"Minecraft/loading_cog", [](const SpriteSources& s) { return Icon(s, "cog").Tinted(kGold.light); }},
        {"Minecraft/list_arrow", [](const SpriteSources& s) { return Icon(s, "chevron"); }},
        {"Minecraft/empty_list",
         [](const SpriteSources& s) {
             Canvas c(48, 32);
             c.Paste(Icon(s, "crate"), 16, 8);
             c.Paste(Icon(s, "plus").Tinted(kGrass.light), 30, 2);
             return c;
         }},
        {"Minecraft/ar_find_plane",
         [](const SpriteSources& s) {
             return Composed(s, 32, 32, {{"phone", 10, 0}, {"floorgrid", 8, 14}});
         }},
        {"Minecraft/ar_place_creation",
         [](const SpriteSources& s) {
             return Composed(s, 32, 32, {{"floorgrid", 8, 14}, {"block", 8, 12}, {"downarrow", 8, 0}});
         }},
        {"Minecraft/ar_place_finger", [](const SpriteSources& s) { return Icon(s, "finger"); }},
    };
    if (const auto found = others.find(name); found != others.end()) return found->second(s);
    throw std::runtime_error("no painting for the sprite \"" + name + "\"");
}

}  // namespace sprites
