// Usage: node model-blocks.mjs schem|litematic|mcstructure|vox FILE
// Reads a model file with an independent library and prints one line per block, sorted:
// "x y z state" in the file's own coordinates (for vox: "x y z #RRGGBB", z up).
//   schem:       prismarine-schematic
//   litematic:   prismarine-nbt, the block states unpacked as Litematica's layout describes them
//                (litematic-layout.mjs)
//   mcstructure: prismarine-nbt, little-endian
//   vox:         vox-reader
import { readFileSync } from 'node:fs';
import { gunzipSync } from 'node:zlib';
import nbt from 'prismarine-nbt';
import { createRequire } from 'node:module';
import { unpackLitematicRegion } from './litematic-layout.mjs';

const require = createRequire(import.meta.url);
const [format, file] = process.argv.slice(2);
const lines = [];
const stateText = (name, props) => {
  const keys = Object.keys(props || {});
  return keys.length ? `${name}[${keys.map(k => `${k}=${props[k]}`).join(',')}]` : name;
};

if (format === 'schem') {
  const { Schematic } = require('prismarine-schematic');
  const { Vec3 } = require('vec3');
  const s = await Schematic.read(readFileSync(file));
  const start = s.start(), end = s.end();
  for (let y = start.y; y <= end.y; y++)
    for (let z = start.z; z <= end.z; z++)
      for (let x = start.x; x <= end.x; x++) {
        const b = s.getBlock(new Vec3(x, y, z));
        if (b.name !== 'air') lines.push(`${x} ${y} ${z} ${stateText('minecraft:' + b.name, b.getProperties())}`);
      }
} else if (format === 'litematic') {
  const { parsed } = await nbt.parse(gunzipSync(readFileSync(file)), 'big');
  const root = nbt.simplify(parsed);
  for (const region of Object.values(root.Regions)) {
    const { size, palette, cells } = unpackLitematicRegion(region);
    const names = palette.map(e => stateText(e.Name, e.Properties));
    let i = 0;
    for (let y = 0; y < size.y; y++)
      for (let z = 0; z < size.z; z++)
        for (let x = 0; x < size.x; x++, i++)
          if (names[cells[i]] !== 'minecraft:air') lines.push(`${x} ${y} ${z} ${names[cells[i]]}`);
  }
} else if (format === 'mcstructure') {
  const { parsed } = await nbt.parse(readFileSync(file), 'little');
  const root = nbt.simplify(parsed);
  const [sx, sy, sz] = root.size;
  const palette = root.structure.palette.default.block_palette.map(e => stateText(e.name, e.states));
  const layer = root.structure.block_indices[0];
  let i = 0;
  for (let x = 0; x < sx; x++)
    for (let y = 0; y < sy; y++)
      for (let z = 0; z < sz; z++, i++)
        if (layer[i] >= 0) lines.push(`${x} ${y} ${z} ${palette[layer[i]]}`);
} else if (format === 'vox') {
  const readVox = require('vox-reader');
  const vox = readVox(readFileSync(file));
  const rgba = vox.rgba.values;
  const hex = v => '#' + [v.r, v.g, v.b].map(c => c.toString(16).padStart(2, '0').toUpperCase()).join('');
  for (const v of vox.xyzi.values) lines.push(`${v.x} ${v.y} ${v.z} ${hex(rgba[v.i - 1])}`);
} else {
  console.error('usage: node model-blocks.mjs schem|litematic|mcstructure|vox FILE');
  process.exit(2);
}
process.stdout.write(lines.sort().map(l => l + '\n').join(''));
