#pragma once
// The block palette: per kind its atlas mapping, transparency, liquid flag and Minecraft block type.
// The table is built once per palette and never changes afterwards.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "model/Axis.h"
#include "model/ColorCode.h"
#include "model/MinecraftBlockType.h"

class Palette : public engine::Component {
  public:
    // How the six faces of a kind pick their column in the kind's atlas row.
    enum class MapStyle : int32_t {
        AllFacesSame = 0,
        AllFacesDifferent = 1,
        TopDifferent = 2,
        TopAndBottomDifferent = 3,
        TopAndBottomSameButDifferent = 4,
        GlazedTerracotta = 5,
    };

    using MinecraftBlockType = ::MinecraftBlockType;

    struct PaletteItem {
        ::ColorCode ColorCode = ::ColorCode::Clear;
        Palette::MapStyle MapStyle = Palette::MapStyle::AllFacesSame;
        // Shared with every caller of GetAllMinecraftBlockTypes; never modified.
        std::shared_ptr<const MinecraftBlockType> BlockType;
    };

    // Atlas column of each face of an AllFacesDifferent kind, indexed by SignedAxis.
    static constexpr std::array<float, 6> textureFaceShiftX = {4, 0, 1, 2, 5, 3};

    // The atlas: 8 columns by 128 rows, row k (from the top) holding kind k.
    static constexpr float kAtlasColumnWidth = 0.125f;
    static constexpr float kAtlasRowHeight = 0.0078125f;
    // The packaged picture of the atlas.
    static constexpr const char* kAtlasAsset = "Textures/BlockAtlas.png";
    // The kind whose row holds an atlas point: the inverse of MapUVCoordinates's row, for a point inside
    // a tile (a face's centre, say); rows outside the kinds give Clear.
    static ::ColorCode KindAtAtlasPoint(const engine::Vector2& point) {
        const int row = static_cast<int>(std::floor((1.0f - point.y) / kAtlasRowHeight));
        return row > 0 && row < kColorCodeCount ? static_cast<::ColorCode>(row) : ::ColorCode::Clear;
    }

    // Builds the table and becomes Instance() until it is destroyed or a newer palette is created.
    Palette();
    ~Palette() override;

    // The most recently created palette component that is still alive; without one, a process-wide
    // palette built on first use (command line, storage, exporters, tests). Never null.
    static Palette* Instance();

    const std::array<PaletteItem, kColorCodeCount>& Items() const { return items; }
    // The item of that kind; values outside 0..103 give the item of ConcretePink.
    const PaletteItem& GetPaletteItem(::ColorCode colorCode) const { return items[ItemIndex(colorCode)]; }
    // Through GetPaletteItem. The reference stays valid while this palette lives.
    const MinecraftBlockType& GetMinecraftBlockType(::ColorCode colorCode) const {
        return *GetPaletteItem(colorCode).BlockType;
    }
    // Indexed by ColorCode value.
    std::vector<std::shared_ptr<const MinecraftBlockType>> GetAllMinecraftBlockTypes() const;

    // Maps a face template's texture coordinate into the atlas tile of the kind's face along `axis`.
    // The mesher calls it for every vertex, so the column comes from a table made by LoadPalette. An
    // out-of-range kind takes ConcretePink's columns but keeps its own row.
    engine::Vector2 MapUVCoordinates(const engine::Vector2& uv, ::ColorCode colorCode,
                                     SignedAxis axis) const {
        const float column = faceColumns[ItemIndex(colorCode)][static_cast<size_t>(axis)];
        const float row = static_cast<float>(static_cast<int>(colorCode));
        return {(uv.x + column) * kAtlasColumnWidth, 1.0f - (uv.y + row) * kAtlasRowHeight};
    }

    // "Clear", "GrassBlock", ... "GlazedTerracottaBlack", in value order: the creation file's palette.
    static std::vector<std::string> GetAllColorCodeNames();
    // Stored kind names back to kinds, in order. Names (or numbers) this version does not know become
    // ConcretePink; the legacy spelling "BlockofDiamond" is still read.
    static std::vector<::ColorCode> GetColorCodeMap(std::span<const std::string> colorCodeStrings);
    // As above; a missing list (nullptr) gives an empty optional.
    static std::optional<std::vector<::ColorCode>> GetColorCodeMap(
        const std::vector<std::string>* colorCodeStrings);

    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "darkblue", ...; case does not
    // matter). Anything else gives opaque black.
    static engine::Color GetColorFromHexString(std::string_view colorString);

    static constexpr bool IsLiquid(::ColorCode c) {
        return c == ::ColorCode::Water || c == ::ColorCode::Lava;
    }
    // Faces behind these are drawn, and their own faces go to the transparent pass. Lava and leaves are
    // opaque.
    static constexpr bool IsTransparent(::ColorCode c) {
        return c == ::ColorCode::Clear || c == ::ColorCode::Water || c == ::ColorCode::Ice ||
               c == ::ColorCode::Glass ||
               (c >= ::ColorCode::StainedGlassWhite && c <= ::ColorCode::StainedGlassBlack);
    }
    static constexpr bool IsLeaves(::ColorCode c) {
        return c == ::ColorCode::OakLeaves || c == ::ColorCode::BirchLeaves ||
               c == ::ColorCode::JungleLeaves || c == ::ColorCode::AcaciaLeaves ||
               c == ::ColorCode::SpruceLeaves || c == ::ColorCode::DarkOakLeaves;
    }
    static constexpr bool IsConcrete(::ColorCode c) {
        return c >= ::ColorCode::ConcreteWhite && c <= ::ColorCode::ConcreteBlack;
    }
    static constexpr bool IsGlazedTerracotta(::ColorCode c) {
        return c >= ::ColorCode::GlazedTerracottaWhite && c <= ::ColorCode::GlazedTerracottaBlack;
    }
    // Uniform over ConcreteWhite..ConcreteRed from the shared generator; black is never drawn.
    static ::ColorCode GetRandomConcreteColorCode();

  private:
    struct Unregistered {};
    explicit Palette(Unregistered);

    static constexpr size_t ItemIndex(::ColorCode c) {
        const int value = static_cast<int>(c);
        return static_cast<size_t>(IsDefinedColorCode(value) ? value
                                                             : static_cast<int>(::ColorCode::ConcretePink));
    }

    // Builds the table from scratch; only the constructors call it, so the block types handed out stay
    // valid and unchanged for the palette's lifetime.
    void LoadPalette();
    void CreatePaletteItem(::ColorCode colorCode, MinecraftBlockType blockType, Palette::MapStyle mapStyle);

    std::array<PaletteItem, kColorCodeCount> items;
    // Atlas column per kind and SignedAxis, derived from each item's map style.
    std::array<std::array<float, 6>, kColorCodeCount> faceColumns{};
    bool registered = false;
};
