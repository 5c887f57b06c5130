/*
 * Whether a cell is liquid depends on its colour code alone.
 */
#include "model/Block.h"

#include "model/Palette.h"

bool Block::Liquid() const {
    return Palette::IsLiquid(code_);
}
