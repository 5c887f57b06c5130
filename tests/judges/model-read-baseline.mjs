// Usage: node model-read-baseline.mjs nbt|schem|litematic|mcstructure|vox FILE
// The model import benchmark's baseline (bench/model_formats.cpp): the judge library reads FILE into its
// blocks, one palette entry per cell, and they are counted by block name (by "#RRGGBB" colour for vox),
// air left out, so the benchmark can check that it read the same blocks as our reader. Prints
// {"milliseconds": <from reading the file to the counts>, "blocks": {name: count}}; module loading is
// not timed. prismarine-nbt refuses arrays and lists of more than 2^24 - 1 items unless asked not to: a
// model of 256^3 cells holds one more, so the check is lifted (prismarine-schematic's own read is the
// same parse, simplify and Sponge read as below, without that option).
import { readFileSync } from 'node:fs';
import { gunzipSync } from 'node:zlib';
import { createRequire } from 'node:module';
import nbt from 'prismarine-nbt';
import { unpackLitematicRegion } from './litematic-layout.mjs';

const require = createRequire(import.meta.url);
const [format, file] = process.argv.slice(2);
const sponge = require('prismarine-schematic/lib/spongeSchematic');
const readVox = require('vox-reader');

const hex = c => '#' + [c.r, c.g, c.b].map(v => v.toString(16).padStart(2, '0').toUpperCase()).join('');

// Each format: bytes -> { names: one name per palette entry, cells: palette index per cell (-1: none) }.
const parse = async (bytes, endian) => (await nbt.parseAs(bytes, endian, { noArraySizeCheck: true })).data;

const formats = {
  nbt: async bytes => {
    const structure = nbt.simplify(await parse(gunzipSync(bytes), 'big'));
    const palette = structure.palette || structure.palettes[0];
    return { names: palette.map(e => e.Name), cells: structure.blocks.map(b => b.state) };
  },
  schem: async bytes => {
    const s = sponge.read(nbt.simplify(await parse(gunzipSync(bytes), 'big')));
    return { names: s.palette.map(id => 'minecraft:' + s.Block.fromStateId(id, 0).name), cells: s.blocks };
  },
  litematic: async bytes => {
    const parsed = await parse(gunzipSync(bytes), 'big');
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
    const parsed = await parse(bytes, 'little');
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
  console.error('usage: node model-read-baseline.mjs nbt|schem|litematic|mcstructure|vox FILE');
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
