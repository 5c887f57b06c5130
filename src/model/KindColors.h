#pragma once
// One colour per block kind, for surfaces drawn without the block art: a freeform tube is rendered and
// exported to OBJ and PLY in the colour of its block kind. The colours are the kinds' main shades in the
// block art (the dye shades for the colour families).
#include <cstdint>

#include "engine/Math.h"
#include "model/ColorCode.h"

// Opaque for every kind; Clear is transparent black. Values outside the kinds give ConcretePink's
// colour, as the palette does.
engine::Color GetKindColor(ColorCode colorCode);
// The same as 0xRRGGBB, each channel rounded to 8 bits.
uint32_t GetKindRgb(ColorCode colorCode);

// Whether a kind looks like its colour from every side: one face for all six, opaque, solid, and no
// pattern (not glazed terracotta) or holes (not leaves). Pixel art is built from these kinds.
bool HasFlatColour(ColorCode colorCode);
