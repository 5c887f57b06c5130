#pragma once
// One colour per block kind, for meshes that have no vertex colours of their own: a freeform tube is
// exported to OBJ and PLY in the colour of its block kind. The colours are the kinds' main shades in the
// block art (the dye shades for the colour families).
#include <cstdint>

#include "engine/Math.h"
#include "model/ColorCode.h"

namespace ExporterImporter {

// Opaque for every kind; Clear is transparent black. Values outside the kinds give ConcretePink's
// colour, as the palette does.
engine::Color GetExportColor(ColorCode colorCode);
// The same as 0xRRGGBB, each channel rounded to 8 bits.
uint32_t GetExportRgb(ColorCode colorCode);

}  // namespace ExporterImporter
