// Usage: node model-write-baseline.mjs schem|litematic|mcstructure|vox OURS OUT
// The model export benchmark's baseline (bench/model_formats.cpp): the blocks of our file OURS are read
// with the judge library into plain cells and palette (not timed), then the library writes the same
// blocks to OUT the way a Node tool would: cells encoded in the format's layout, the document built,
// encoded, compressed where the format is, and written. Prints {"milliseconds": <that writing>}.
//   schem:       prismarine-schematic (varints, NBT, gzip)
//   litematic:   prismarine-nbt; the block states packed here into 64-bit words as Litematica lays them out
//   mcstructure: prismarine-nbt, little-endian; both block layers built from the cells
//   vox:         vox-saver (the writer that goes with vox-reader); the voxel list built from the cells
import { readFileSync, writeFileSync } from 'node:fs';
import { gunzipSync, gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';
import nbt from 'prismarine-nbt';
import { packLitematicStates, unpackLitematicRegion } from './litematic-layout.mjs';

const require = createRequire(import.meta.url);
const [format, ours, out] = process.argv.slice(2);

// Each format: read(bytes) -> what the writer starts from; write(input) -> the file's bytes.
const formats = {
  schem: {
    read: async bytes => require('prismarine-schematic').Schematic.read(bytes),
    write: async schematic => schematic.write(),
  },
  litematic: {
    read: async bytes => {
      const { parsed } = await nbt.parse(gunzipSync(bytes), 'big');
      const regionTag = Object.values(parsed.value.Regions.value)[0];
      const { cells } = unpackLitematicRegion(nbt.simplify(regionTag));
      const region = regionTag.value;
      return { parsed, region, cells };
    },
    write: async ({ parsed, region, cells }) => {
      region.BlockStates = {
        type: 'longArray',
        value: packLitematicStates(cells, region.BlockStatePalette.value.value.length),
      };
      return gzipSync(nbt.writeUncompressed(parsed, 'big'));
    },
  },
  mcstructure: {
    read: async bytes => {
      const { parsed } = await nbt.parse(bytes, 'little');
      const cells = Int32Array.from(parsed.value.structure.value.block_indices.value.value[0].value);
      return { parsed, cells };
    },
    write: async ({ parsed, cells }) => {
      const layer = values => ({ type: 'int', value: values });
      parsed.value.structure.value.block_indices = {
        type: 'list',
        value: { type: 'list', value: [layer(Array.from(cells)), layer(new Array(cells.length).fill(-1))] },
      };
      return nbt.writeUncompressed(parsed, 'little');
    },
  },
  vox: {
    read: async bytes => {
      const vox = require('vox-reader')(bytes);
      const { x, y, z } = vox.size;
      const cells = new Uint8Array(x * y * z);
      for (const v of vox.xyzi.values) cells[(v.z * y + v.y) * x + v.x] = v.i;
      return { size: vox.size, cells, rgba: vox.rgba };
    },
    write: async ({ size, cells, rgba }) => {
      const values = [];
      for (let z = 0, i = 0; z < size.z; z++)
        for (let y = 0; y < size.y; y++)
          for (let x = 0; x < size.x; x++, i++) if (cells[i]) values.push({ x, y, z, i: cells[i] });
      const writeVox = require('vox-saver');
      return Buffer.from(writeVox({ size, xyzi: { numVoxels: values.length, values }, rgba }));
    },
  },
};

if (!formats[format] || !ours || !out) {
  console.error('usage: node model-write-baseline.mjs schem|litematic|mcstructure|vox OURS OUT');
  process.exit(2);
}
const input = await formats[format].read(readFileSync(ours));
const start = process.hrtime.bigint();
writeFileSync(out, await formats[format].write(input));
const end = process.hrtime.bigint();
process.stdout.write(JSON.stringify({ milliseconds: Number(end - start) / 1e6 }) + '\n');
