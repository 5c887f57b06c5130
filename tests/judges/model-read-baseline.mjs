// Usage: node model-read-baseline.mjs schem|litematic|mcstructure|vox FILE
// The model import benchmark's baseline (bench/model_formats.cpp): the judge library reads FILE into its
// blocks, one palette entry per cell, and they are counted by block name (by "#RRGGBB" colour for vox),
// air left out, so the benchmark can check that it read the same blocks as our reader. Prints
// {"milliseconds": <from reading the file to the counts>, "blocks": {name: count}}; module loading is
// not timed.
import { readFileSync } from 'node:fs';
import { gunzipSync } from 'node:zlib';
import { createRequire } from 'node:module';
import nbt from 'prismarine-nbt';
import { unpackLitematicRegion } from './litematic-layout.mjs';

const require = createRequire(import.meta.url);
const [format, file] = process.argv.slice(2);
const { Schematic } = require('prismarine-schematic');
const readVox = require('vox-reader');

const hex = c => '#' + [c.r, c.g, c.b].map(v => v.toString(16).padStart(2, '0').toUpperCase()).join('');

// Each format: bytes -> { names: one name per palette entry, cells: palette index per cell (-1: none) }.
const formats = {
  schem: async bytes => {
    const s = await Schematic.read(bytes);
    return { names: s.palette.map(id => 'minecraft:' + s.Block.fromStateId(id, 0).name), cells: s.blocks };
  },
  litematic: async bytes => {
    const { parsed } = await nbt.parse(gunzipSync(bytes), 'big');
    const cells = [], names = [];
    for (const region of Object.values(nbt.simplify(parsed).Regions)) {
      const unpacked = unpackLitematicRegion(region);
      const first = names.length;
      names.push(...unpacked.palette.map(e => e.Name));
      for (const index of unpacked.cells) cells.push(first + index);
    }
    return { names, cells };
  },
  mcstructure: async bytes => {
    const { parsed } = await nbt.parse(bytes, 'little');
    const structure = nbt.simplify(parsed).structure;
    return { names: structure.palette.default.block_palette.map(e => e.name), cells: structure.block_indices[0] };
  },
  vox: async bytes => {
    const vox = readVox(bytes);
    // Colour index i is palette entry i - 1.
    return { names: vox.rgba.values.map(hex), cells: vox.xyzi.values.map(v => v.i - 1) };
  },
};

if (!formats[format] || !file) {
  console.error('usage: node model-read-baseline.mjs schem|litematic|mcstructure|vox FILE');
  process.exit(2);
}
const start = process.hrtime.bigint();
const { names, cells } = await formats[format](readFileSync(file));
const counts = new Array(names.length).fill(0);
for (const index of cells) if (index >= 0) counts[index]++;
const blocks = {};
names.forEach((name, i) => {
  if (counts[i] && name !== 'minecraft:air') blocks[name] = (blocks[name] || 0) + counts[i];
});
const end = process.hrtime.bigint();
process.stdout.write(JSON.stringify({ milliseconds: Number(end - start) / 1e6, blocks }) + '\n');
