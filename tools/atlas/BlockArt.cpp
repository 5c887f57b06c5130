/*
 * Chooses the painter for a block kind and returns its faces. BlockArt first tests whether the
 * kind's number lies in one of the large families, the woods and the four dyed materials, and
 * turns its distance from the family's first member into a wood or colour index. The remaining
 * kinds are matched one by one in a switch. Nothing is stored between calls, but the result
 * depends on the order of the ColorCode enumerators: moving one, or inserting one inside a family,
 * changes which art is picked.
 */
#include "atlas/BlockArt.h"

#include "atlas/DyedArt.h"
#include "atlas/ElementArt.h"
#include "atlas/GlassArt.h"
#include "atlas/MineralArt.h"
#include "atlas/TerrainArt.h"
#include "atlas/WoodArt.h"

namespace atlas {

namespace {

constexpr int Value(ColorCode code) {
    return static_cast<int>(code);
}

// Kinds 20..37 come in threes per wood: log, leaves, planks.
std::optional<BlockFaces> WoodFamily(int value) {
    // With oak wood at 20, kind 25 has offset 5: 5 / 3 = 1 picks the second wood and 5 % 3 = 2 its
    // planks. The Wood enumerators must therefore follow the order of the kinds. The caller's
    // range check keeps the offset from being negative.
    int offset = value - Value(ColorCode::OakWood);
    Wood wood = static_cast<Wood>(offset / 3);
    switch (offset % 3) {
        case 0:
            return LogArt(wood);
        case 1:
            return LeavesArt(wood);
        default:
            return PlanksArt(wood);
    }
}

}  // namespace

std::optional<BlockFaces> BlockArt(ColorCode code) {
    const int value = Value(code);
    if (value >= Value(ColorCode::OakWood) && value <= Value(ColorCode::DarkOakWoodPlanks))
        return WoodFamily(value);
    // White gives index 0 and the others count up from it. The same holds for the three families
    // below, so each must run from white to black without gaps.
    if (value >= Value(ColorCode::ConcreteWhite) && value <= Value(ColorCode::ConcreteBlack))
        return ConcreteArt(value - Value(ColorCode::ConcreteWhite));
    if (value >= Value(ColorCode::StainedGlassWhite) && value <= Value(ColorCode::StainedGlassBlack))
        return StainedGlassArt(value - Value(ColorCode::StainedGlassWhite));
    if (value >= Value(ColorCode::TerracottaWhite) && value <= Value(ColorCode::TerracottaBlack))
        return TerracottaArt(value - Value(ColorCode::TerracottaWhite));
    if (value >= Value(ColorCode::GlazedTerracottaWhite) && value <= Value(ColorCode::GlazedTerracottaBlack))
        return GlazedTerracottaArt(value - Value(ColorCode::GlazedTerracottaWhite));
    // A kind inside one of the ranges above has already returned, so a case for it here would have
    // no effect.
    switch (code) {
        case ColorCode::GrassBlock:
            return GrassBlockArt();
        case ColorCode::Dirt:
            return DirtArt();
        case ColorCode::Stone:
            return StoneArt();
        case ColorCode::StoneBricks:
            return StoneBricksArt();
        case ColorCode::Bricks:
            return BricksArt();
        case ColorCode::SmoothSandstone:
            return SmoothSandstoneArt();
        case ColorCode::Obsidian:
            return ObsidianArt();
        case ColorCode::Water:
            return WaterArt();
        case ColorCode::Ice:
            return IceArt();
        case ColorCode::Lava:
            return LavaArt();
        case ColorCode::MagmaBlock:
            return MagmaBlockArt();
        case ColorCode::Glowstone:
            return GlowstoneArt();
        case ColorCode::CoalBlock:
            return CoalBlockArt();
        case ColorCode::BlockOfDiamond:
            return DiamondBlockArt();
        case ColorCode::EmeraldBlock:
            return EmeraldBlockArt();
        case ColorCode::GoldBlock:
            return GoldBlockArt();
        case ColorCode::IronBlock:
            return IronBlockArt();
        case ColorCode::LapisBlock:
            return LapisBlockArt();
        case ColorCode::RedstoneBlock:
            return RedstoneBlockArt();
        case ColorCode::Glass:
            return GlassArt();
        // The undyed kind is matched by itself, apart from the dyed terracotta range.
        case ColorCode::Terracotta:
            return PlainTerracottaArt();
        // The atlas builder skips a kind without art, which leaves its row transparent.
        default:
            return std::nullopt;
    }
}

}  // namespace atlas
