/*
 * Fills a table with one entry per block kind, converts kinds to and from their stored names, and
 * parses colour strings. Both constructors run LoadPalette, which goes through CreatePaletteItem
 * to store the block type and work out the atlas column of the six faces ahead of time. The public
 * constructor then registers the palette in a mutex-guarded list, and the destructor takes it out
 * again. Instance() reads an atomic pointer to the newest registered palette and falls back to a
 * private, unregistered one when there is none.
 */
#include "model/Palette.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <mutex>

#include "engine/Random.h"

namespace {

// Live palette components in creation order; the last is Instance().
std::mutex gLiveMutex;
std::vector<Palette*> gLive;
// Mirrors the last element of gLive, or null when the list is empty, so Instance() can read it
// without the lock. Change it only while holding gLiveMutex and together with gLive, or the two
// drift apart.
std::atomic<Palette*> gCurrent{nullptr};

// Colour words in family order: a family member's value is the family's first value plus the index.
constexpr std::array<std::string_view, 16> kColorWords = {
    "white",      "orange", "magenta", "light_blue", "yellow", "lime",  "pink", "gray",
    "light_gray", "cyan",   "purple",  "blue",       "brown",  "green", "red",  "black",
};
// Bedrock ids of glazed terracotta per colour index: purple is 219 and 230 is unused.
constexpr std::array<int, 16> kGlazedTerracottaIDs = {
    220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 219, 231, 232, 233, 234, 235,
};

// Gives the atlas column, counted in whole tiles, for one face. It is a float because
// MapUVCoordinates adds it to the texture coordinate before scaling by the column width.
float FaceColumn(Palette::MapStyle style, SignedAxis axis) {
    using S = Palette::MapStyle;
    switch (style) {
        case S::AllFacesDifferent:
            return Palette::textureFaceShiftX[static_cast<size_t>(axis)];
        case S::TopDifferent:
            return axis == SignedAxis::PosY ? 0.0f : 1.0f;
        case S::TopAndBottomDifferent:
            // Top takes column 0, bottom column 2 and the four sides share column 1.
            return axis == SignedAxis::PosY ? 0.0f : axis == SignedAxis::NegY ? 2.0f : 1.0f;
        case S::TopAndBottomSameButDifferent:
            return axis == SignedAxis::PosY || axis == SignedAxis::NegY ? 0.0f : 1.0f;
        case S::AllFacesSame:
        case S::GlazedTerracotta:
            break;
    }
    // Single-texture kinds end up here, glazed terracotta included: the six faces use column 0.
    return 0.0f;
}

struct NamedColor {
    std::string_view name;
    // Packed as RRGGBBAA with red in the top byte, the same layout ParseHexColor returns.
    uint32_t rgba;
};
// The names an HTML colour parser of a game engine commonly accepts.
constexpr NamedColor kNamedColors[] = {
    {"red", 0xff0000ff},       {"cyan", 0x00ffffff},   {"blue", 0x0000ffff},    {"darkblue", 0x0000a0ff},
    {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff}, {"yellow", 0xffff00ff},  {"lime", 0x00ff00ff},
    {"fuchsia", 0xff00ffff},   {"white", 0xffffffff},  {"silver", 0xc0c0c0ff},  {"grey", 0x808080ff},
    {"gray", 0x808080ff},      {"black", 0x000000ff},  {"orange", 0xffa500ff},  {"brown", 0xa52a2aff},
    {"maroon", 0x800000ff},    {"green", 0x008000ff},  {"olive", 0x808000ff},   {"navy", 0x000080ff},
    {"teal", 0x008080ff},      {"aqua", 0x00ffffff},   {"magenta", 0xff00ffff},
};

// Splits the packed value into channels from 0 to 1. 0xffa500ff gives red 255/255 = 1, green
// 165/255 = about 0.647, blue 0 and alpha 1.
engine::Color FromRGBA(uint32_t rgba) {
    auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xff) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test must come first: std::equal takes no end for b and would read past a shorter
    // one. Only A to Z are folded, so the result does not depend on the locale.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// The digits after '#': 3 or 4 short digits (each doubled) or 6 or 8 full ones; alpha defaults to ff.
std::optional<uint32_t> ParseHexColor(std::string_view digits) {
    const size_t n = digits.size();
    // Rejects the empty string too, and the limit of eight digits guarantees that the value fits
    // in 32 bits.
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + n, value, 16);
    // Unsigned from_chars takes neither sign nor "0x", so every character must be a hex digit.
    if (ec != std::errc{} || end != digits.data() + n) return std::nullopt;
    // Widens the short form, taking digits from the most significant down. "f80" parses to 0xf80,
    // its nibbles f, 8 and 0 become ff, 88 and 00, and wide ends as 0xff8800.
    if (n <= 4) {
        uint32_t wide = 0;
        for (size_t i = 0; i < n; ++i) {
            const uint32_t nibble = (value >> (4 * (n - 1 - i))) & 0xf;
            wide = (wide << 8) | (nibble << 4) | nibble;
        }
        value = wide;
    }
    // Three or six digits leave a 24-bit colour, which moves up one byte to make room for the
    // alpha: 0xff8800 becomes 0xff8800ff. With four or eight digits the alpha is already in the
    // low byte.
    return n == 3 || n == 6 ? (value << 8) | 0xff : value;
}

}  // namespace

Palette::Palette() {
    LoadPalette();
    // Published once the table is complete, so no caller ever sees a half-built palette.
    std::lock_guard lock(gLiveMutex);
    gLive.push_back(this);
    gCurrent = this;
    registered = true;
}

Palette::Palette(Unregistered) {
    LoadPalette();
}

Palette::~Palette() {
    // The fallback palette was never put in gLive, so it has nothing to undo.
    if (!registered) return;
    std::lock_guard lock(gLiveMutex);
    // Palettes may be destroyed in any order. With A, B and C alive, removing B leaves C current,
    // and removing C after that makes A current again.
    std::erase(gLive, this);
    gCurrent = gLive.empty() ? nullptr : gLive.back();
}

Palette* Palette::Instance() {
    // Tested on every call, so a palette component created after the fallback still takes over
    // from it.
    if (Palette* current = gCurrent.load()) return current;
    // Never destroyed, so it outlives every static that might still ask for it at exit.
    static Palette* const fallback = new Palette(Unregistered{});
    return fallback;
}

void Palette::CreatePaletteItem(::ColorCode colorCode, MinecraftBlockType blockType,
                                Palette::MapStyle mapStyle) {
    // Indexes directly, without the ConcretePink substitution of ItemIndex, so the kind must be a
    // defined one.
    const size_t index = static_cast<size_t>(colorCode);
    // Shared ownership lets the block types handed out by GetAllMinecraftBlockTypes outlive this
    // palette.
    items[index] = {colorCode, mapStyle, std::make_shared<const MinecraftBlockType>(std::move(blockType))};
    for (size_t axis = 0; axis < 6; ++axis)
        faceColumns[index][axis] = FaceColumn(mapStyle, static_cast<SignedAxis>(axis));
}

// The 40 single entries and four colour families of 16 fill all 104 slots. A new kind needs an
// entry here too: without one its BlockType stays null, and GetMinecraftBlockType dereferences it
// unchecked.
void Palette::LoadPalette() {
    using C = ::ColorCode;
    using S = Palette::MapStyle;
    CreatePaletteItem(C::Clear, {0, "air"}, S::AllFacesDifferent);
    CreatePaletteItem(C::GrassBlock, {2, "grass_block"}, S::TopDifferent);
    CreatePaletteItem(C::Dirt, {3, "dirt"}, S::AllFacesSame);
    CreatePaletteItem(C::Stone, {1, "stone"}, S::AllFacesSame);
    CreatePaletteItem(C::StoneBricks, {98, "stone_bricks"}, S::AllFacesSame);
    CreatePaletteItem(C::Bricks, {45, "bricks"}, S::AllFacesSame);
    CreatePaletteItem(C::SmoothSandstone, {24, 2, "sandstone"}, S::TopAndBottomDifferent);
    CreatePaletteItem(C::Obsidian, {49, "obsidian"}, S::AllFacesSame);
    // In Minecraft, level 0 is a source block, as opposed to flowing liquid.
    CreatePaletteItem(C::Water, {9, "water", {"level", "0"}}, S::AllFacesSame);
    CreatePaletteItem(C::Ice, {79, "ice"}, S::AllFacesSame);
    CreatePaletteItem(C::Lava, {11, "lava", {"level", "0"}}, S::AllFacesSame);
    CreatePaletteItem(C::MagmaBlock, {213, 1, "magma_block"}, S::AllFacesSame);
    CreatePaletteItem(C::Glowstone, {89, 1, "glowstone"}, S::AllFacesSame);
    CreatePaletteItem(C::CoalBlock, {173, "coal_block"}, S::AllFacesSame);
    CreatePaletteItem(C::BlockOfDiamond, {57, "diamond_block"}, S::AllFacesSame);
    CreatePaletteItem(C::EmeraldBlock, {133, "emerald_block"}, S::AllFacesSame);
    CreatePaletteItem(C::GoldBlock, {41, "gold_block"}, S::AllFacesSame);
    CreatePaletteItem(C::IronBlock, {42, "iron_block"}, S::AllFacesSame);
    CreatePaletteItem(C::LapisBlock, {22, "lapis_block"}, S::AllFacesSame);
    CreatePaletteItem(C::RedstoneBlock, {152, "redstone_block"}, S::AllFacesSame);
    // Logs stand upright: axis y points the cut ends up and down, matching a map style that gives
    // top and bottom column 0 and the sides column 1.
    CreatePaletteItem(C::OakWood, {17, 0, "oak_log", {"axis", "y"}}, S::TopAndBottomSameButDifferent);
    // Persistent leaves do not decay in Minecraft when no log is near.
    CreatePaletteItem(C::OakLeaves, {18, 0, "oak_leaves", {"persistent", "true"}}, S::AllFacesSame);
    CreatePaletteItem(C::OakWoodPlanks, {5, 0, "oak_planks"}, S::AllFacesSame);
    CreatePaletteItem(C::BirchWood, {17, 2, "birch_log", {"axis", "y"}}, S::TopAndBottomSameButDifferent);
    CreatePaletteItem(C::BirchLeaves, {18, 2, "birch_leaves", {"persistent", "true"}}, S::AllFacesSame);
    CreatePaletteItem(C::BirchWoodPlanks, {5, 2, "birch_planks"}, S::AllFacesSame);
    CreatePaletteItem(C::JungleWood, {17, 3, "jungle_log", {"axis", "y"}}, S::TopAndBottomSameButDifferent);
    CreatePaletteItem(C::JungleLeaves, {18, 3, "jungle_leaves", {"persistent", "true"}}, S::AllFacesSame);
    CreatePaletteItem(C::JungleWoodPlanks, {5, 3, "jungle_planks"}, S::AllFacesSame);
    CreatePaletteItem(C::AcaciaWood, {162, 0, "acacia_log", {"axis", "y"}}, S::TopAndBottomSameButDifferent);
    CreatePaletteItem(C::AcaciaLeaves, {161, 0, "acacia_leaves", {"persistent", "true"}}, S::AllFacesSame);
    CreatePaletteItem(C::AcaciaWoodPlanks, {5, 4, "acacia_planks"}, S::AllFacesSame);
    CreatePaletteItem(C::SpruceWood, {17, 1, "spruce_log", {"axis", "y"}}, S::TopAndBottomSameButDifferent);
    CreatePaletteItem(C::SpruceLeaves, {18, 1, "spruce_leaves", {"persistent", "true"}}, S::AllFacesSame);
    CreatePaletteItem(C::SpruceWoodPlanks, {5, 1, "spruce_planks"}, S::AllFacesSame);
    CreatePaletteItem(C::DarkOakWood, {162, 1, "dark_oak_log", {"axis", "y"}},
                      S::TopAndBottomSameButDifferent);
    CreatePaletteItem(C::DarkOakLeaves, {161, 1, "dark_oak_leaves", {"persistent", "true"}}, S::AllFacesSame);
    CreatePaletteItem(C::DarkOakWoodPlanks, {5, 5, "dark_oak_planks"}, S::AllFacesSame);
    CreatePaletteItem(C::Glass, {20, "glass"}, S::AllFacesSame);
    CreatePaletteItem(C::Terracotta, {172, "terracotta"}, S::AllFacesSame);

    for (int i = 0; i < static_cast<int>(kColorWords.size()); ++i) {
        const std::string_view color = kColorWords[i];
        // Relies on ColorCode listing each family without gaps in the order of kColorWords. For i
        // = 3 the kinds are the family's first value plus 3, the colour is "light_blue", the data
        // value is 3 and the glazed id is 223.
        auto member = [i](C first) { return static_cast<C>(static_cast<int>(first) + i); };
        CreatePaletteItem(member(C::ConcreteWhite), MinecraftBlockType::Concrete(i, color), S::AllFacesSame);
        CreatePaletteItem(member(C::StainedGlassWhite), MinecraftBlockType::StainedGlass(i, color),
                          S::AllFacesSame);
        CreatePaletteItem(member(C::TerracottaWhite), MinecraftBlockType::Terracotta(i, color),
                          S::AllFacesSame);
        CreatePaletteItem(member(C::GlazedTerracottaWhite),
                          MinecraftBlockType::GlazedTerracotta(kGlazedTerracottaIDs[i], color),
                          S::GlazedTerracotta);
    }
}

std::vector<std::shared_ptr<const Palette::MinecraftBlockType>> Palette::GetAllMinecraftBlockTypes() const {
    std::vector<std::shared_ptr<const MinecraftBlockType>> types;
    types.reserve(items.size());
    // Copies the pointer, not the block type, so callers share the palette's own objects.
    for (const PaletteItem& item : items) types.push_back(item.BlockType);
    return types;
}

std::vector<std::string> Palette::GetAllColorCodeNames() {
    std::vector<std::string> names;
    names.reserve(kColorCodeCount);
    for (int i = 0; i < kColorCodeCount; ++i) names.emplace_back(ColorCodeName(static_cast<::ColorCode>(i)));
    return names;
}

std::vector<::ColorCode> Palette::GetColorCodeMap(std::span<const std::string> colorCodeStrings) {
    std::vector<::ColorCode> codes;
    codes.reserve(colorCodeStrings.size());
    for (const std::string& stored : colorCodeStrings) {
        // Early creation files spelled it with a lower-case "of".
        const std::string_view name =
            stored == "BlockofDiamond" ? "BlockOfDiamond" : std::string_view(stored);
        // An unknown name is replaced rather than dropped, so the result has the same length as
        // the input and positions in the stored list still match.
        codes.push_back(ParseColorCode(name).value_or(::ColorCode::ConcretePink));
    }
    return codes;
}

std::optional<std::vector<::ColorCode>> Palette::GetColorCodeMap(
    const std::vector<std::string>* colorCodeStrings) {
    // Keeps a missing list distinct from an empty one, which gives an engaged optional holding an
    // empty vector.
    if (!colorCodeStrings) return std::nullopt;
    return GetColorCodeMap(std::span<const std::string>(*colorCodeStrings));
}

engine::Color Palette::GetColorFromHexString(std::string_view colorString) {
    std::optional<uint32_t> rgba;
    // The empty test guards front(), which is undefined on an empty view. Without the '#', digits
    // such as "f80" are looked up as a colour name and end as black.
    if (!colorString.empty() && colorString.front() == '#') {
        rgba = ParseHexColor(colorString.substr(1));
    } else {
        // The names in the table are distinct, so at most one entry matches and running on to the
        // end changes nothing.
        for (const NamedColor& named : kNamedColors)
            if (EqualsIgnoringCase(named.name, colorString)) rgba = named.rgba;
    }
    // A malformed hex string and an unknown name both arrive here without a value and take the
    // default. "#f80" arrives as 0xff8800ff and becomes about (1, 0.533, 0, 1).
    return FromRGBA(rgba.value_or(0x000000ff));
}

::ColorCode Palette::GetRandomConcreteColorCode() {
    // Range excludes its upper end, so ConcreteBlack is never drawn.
    return static_cast<::ColorCode>(engine::Random::Range(static_cast<int>(::ColorCode::ConcreteWhite),
                                                          static_cast<int>(::ColorCode::ConcreteBlack)));
}
