// Usage: node model-write-sample.mjs schem|litematic|mcstructure|vox MODEL OUT
// Writes a model file from scratch with the npm libraries, as another program would, so that our import
// can be tested on files it did not write itself. MODEL is a JSON file:
//   {"size": [x, y, z], "palette": [entry, ...], "blocks": [[x, y, z, paletteIndex], ...]}
// in the file's own coordinates (vox: z up); cells not listed are empty. Palette entries per format:
//   schem:       a Java block state text, "minecraft:oak_log[axis=x]"; written by prismarine-schematic
//   litematic:   the same; prismarine-nbt, one region, block states packed in Litematica's layout. With
//                "negativeX": true the region's x size is negative (it extends from its position down)
//   mcstructure: {"name": ..., "states": {...}}: strings become String tags, numbers Int, booleans Byte;
//                prismarine-nbt, little-endian, two block layers
//   vox:         "#RRGGBB" for colour index k + 1; vox-saver. The palette chunk holds 256 colours, or
//                "rgbaCount" (some writers give fewer)
import { readFileSync, writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';
import nbt from 'prismarine-nbt';
import { packLitematicStates } from './litematic-layout.mjs';

const require = createRequire(import.meta.url);
const [format, modelFile, out] = process.argv.slice(2);
const model = JSON.parse(readFileSync(modelFile, 'utf8'));
const [sx, sy, sz] = model.size;

// Palette index + 1 per cell in the given order (0: empty), for formats that store every cell.
function denseCells(index) {
  const cells = new Int32Array(sx * sy * sz);
  for (const [x, y, z, entry] of model.blocks) cells[index(x, y, z)] = entry + 1;
  return cells;
}
const xzy = (x, y, z) => (y * sz + z) * sx + x;  // x fastest, then z, then y
const zyx = (x, y, z) => (x * sy + y) * sz + z;  // z fastest, then y, then x

function parseState(text) {
  const match = /^([^[]+)(?:\[(.*)\])?$/.exec(text);
  const properties = {};
  for (const pair of match[2] ? match[2].split(',') : []) {
    const [key, value] = pair.split('=');
    properties[key] = value;
  }
  return { name: match[1], properties };
}

const writers = {
  schem: async () => {
    const { Schematic } = require('prismarine-schematic');
    const { Vec3 } = require('vec3');
    const version = '1.21.4';
    const Block = require('prismarine-block')(version);
    const palette = [0, ...model.palette.map(text => Block.fromString(text, 0).stateId)];
    const schematic = new Schematic(version, new Vec3(sx, sy, sz), new Vec3(0, 0, 0), palette,
      Array.from(denseCells(xzy)));
    return schematic.write();
  },
  litematic: async () => {
    const int = value => ({ type: 'int', value });
    const xyz = (x, y, z) => ({ type: 'compound', value: { x: int(x), y: int(y), z: int(z) } });
    const string = value => ({ type: 'string', value });
    const entry = text => {
      const { name, properties } = parseState(text);
      const value = { Name: string(name) };
      if (Object.keys(properties).length)
        value.Properties = {
          type: 'compound',
          value: Object.fromEntries(Object.entries(properties).map(([k, v]) => [k, string(v)])),
        };
      return value;
    };
    const palette = ['minecraft:air', ...model.palette].map(entry);
    const empty = { type: 'list', value: { type: 'end', value: [] } };
    const region = {
      Position: model.negativeX ? xyz(sx - 1, 0, 0) : xyz(0, 0, 0),
      Size: xyz(model.negativeX ? -sx : sx, sy, sz),
      BlockStatePalette: { type: 'list', value: { type: 'compound', value: palette } },
      BlockStates: { type: 'longArray', value: packLitematicStates(denseCells(xzy), palette.length) },
      Entities: empty,
      TileEntities: empty,
      PendingBlockTicks: empty,
      PendingFluidTicks: empty,
    };
    const root = {
      type: 'compound',
      name: '',
      value: {
        MinecraftDataVersion: int(4189),
        Version: int(6),
        Metadata: {
          type: 'compound',
          value: {
            Name: string('Sample'),
            Author: string('model-write-sample'),
            RegionCount: int(1),
            TotalBlocks: int(model.blocks.length),
            TotalVolume: int(sx * sy * sz),
            EnclosingSize: xyz(sx, sy, sz),
          },
        },
        Regions: { type: 'compound', value: { Sample: { type: 'compound', value: region } } },
      },
    };
    return gzipSync(nbt.writeUncompressed(root, 'big'));
  },
  mcstructure: async () => {
    const tag = value =>
      typeof value === 'string' ? { type: 'string', value }
        : typeof value === 'boolean' ? { type: 'byte', value: value ? 1 : 0 }
          : { type: 'int', value };
    const palette = model.palette.map(({ name, states }) => ({
      name: { type: 'string', value: name },
      states: {
        type: 'compound',
        value: Object.fromEntries(Object.entries(states || {}).map(([k, v]) => [k, tag(v)])),
      },
      version: { type: 'int', value: 18100737 },
    }));
    const cells = Array.from(denseCells(zyx), cell => cell - 1);
    const layer = values => ({ type: 'int', value: values });
    const root = {
      type: 'compound',
      name: '',
      value: {
        format_version: { type: 'int', value: 1 },
        size: { type: 'list', value: { type: 'int', value: [sx, sy, sz] } },
        structure: {
          type: 'compound',
          value: {
            block_indices: {
              type: 'list',
              value: { type: 'list', value: [layer(cells), layer(cells.map(() => -1))] },
            },
            entities: { type: 'list', value: { type: 'end', value: [] } },
            palette: {
              type: 'compound',
              value: {
                default: {
                  type: 'compound',
                  value: {
                    block_palette: { type: 'list', value: { type: 'compound', value: palette } },
                    block_position_data: { type: 'compound', value: {} },
                  },
                },
              },
            },
          },
        },
        structure_world_origin: { type: 'list', value: { type: 'int', value: [0, 0, 0] } },
      },
    };
    return nbt.writeUncompressed(root, 'little');
  },
  vox: async () => {
    const writeVox = require('vox-saver');
    const rgba = Array.from({ length: model.rgbaCount || 256 }, (_, k) => {
      const text = model.palette[k] || '#808080';
      const v = parseInt(text.slice(1), 16);
      return { r: v >> 16, g: (v >> 8) & 255, b: v & 255, a: 255 };
    });
    const values = model.blocks.map(([x, y, z, entry]) => ({ x, y, z, i: entry + 1 }));
    return Buffer.from(writeVox({
      size: { x: sx, y: sy, z: sz },
      xyzi: { numVoxels: values.length, values },
      rgba: { values: rgba },
    }));
  },
};

if (!writers[format] || !out) {
  console.error('usage: node model-write-sample.mjs schem|litematic|mcstructure|vox MODEL OUT');
  process.exit(2);
}
writeFileSync(out, await writers[format]());
