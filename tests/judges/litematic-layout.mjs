// Litematica's published layout of a region's block states: bits per index = max(2, bits of palette
// size - 1), indices packed into 64-bit words from the low bit up and running on into the next word where
// they do not fit, cells x fastest, then z, then y.

// A simplified region (prismarine-nbt's simplify) -> its size, palette entries and one palette index per
// cell. Words are [high, low] 32-bit pairs, as prismarine-nbt holds a long.
export function unpackLitematicRegion(region) {
  const size = region.Size;
  const palette = region.BlockStatePalette;
  const bits = Math.max(2, Math.ceil(Math.log2(palette.length)));
  const mask = (1 << bits) - 1;
  const halves = new Uint32Array(2 * region.BlockStates.length);
  region.BlockStates.forEach(([high, low], w) => {
    halves[2 * w] = low;
    halves[2 * w + 1] = high;
  });
  const cells = new Int32Array(Math.abs(size.x * size.y * size.z));
  for (let i = 0; i < cells.length; i++) {
    const bit = i * bits, half = bit >>> 5, offset = bit & 31;
    let value = halves[half] >>> offset;
    if (offset + bits > 32) value |= halves[half + 1] << (32 - offset);
    cells[i] = value & mask;
  }
  return { size, palette, cells };
}
