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

// One palette index per cell -> the words of a region's BlockStates, as [high, low] pairs.
export function packLitematicStates(cells, paletteSize) {
  const bits = Math.max(2, Math.ceil(Math.log2(paletteSize)));
  // 32-bit halves of the 64-bit words, low half first.
  const halves = new Uint32Array(2 * Math.ceil((cells.length * bits) / 64));
  for (let i = 0; i < cells.length; i++) {
    const bit = i * bits, half = bit >>> 5, offset = bit & 31;
    halves[half] |= cells[i] << offset;
    if (offset + bits > 32) halves[half + 1] |= cells[i] >>> (32 - offset);
  }
  const words = new Array(halves.length / 2);
  for (let w = 0; w < words.length; w++) words[w] = [halves[2 * w + 1] | 0, halves[2 * w] | 0];
  return words;
}
