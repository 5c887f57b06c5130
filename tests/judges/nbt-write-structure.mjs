// Usage: node nbt-write-structure.mjs EDGE OUT
// The benchmark's baseline: a structure tree of EDGE^3 blocks (x outermost, kinds 1..103 in turn) and a
// 104-entry palette, shaped like Cubeharbor's structure export, written with prismarine-nbt and gzip.
// Prints the milliseconds that writing (encoding + gzip + file) took; building the tree is not timed.
import { writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import nbt from 'prismarine-nbt';

const edge = Number(process.argv[2]);
const out = process.argv[3];
if (!(edge > 0) || !out) {
  console.error('usage: node nbt-write-structure.mjs EDGE OUT');
  process.exit(2);
}
const blocks = [];
let kind = 0;
for (let x = 0; x < edge; ++x)
  for (let y = 0; y < edge; ++y)
    for (let z = 0; z < edge; ++z) {
      blocks.push({ pos: nbt.list(nbt.int([edge - 1 - z, y, edge - 1 - x])), state: nbt.int(1 + (kind++ % 103)) });
    }
const palette = [];
for (let i = 0; i < 104; ++i) palette.push({ Name: nbt.string('minecraft:kind_' + i) });
palette[20].Properties = nbt.comp({ axis: nbt.string('y') });
const tree = nbt.comp({
  DataVersion: nbt.int(1139),
  author: nbt.string('Vorel'),
  blocks: nbt.list(nbt.comp(blocks)),
  entities: { type: 'list', value: { type: 'end', value: [] } },
  palette: nbt.list(nbt.comp(palette)),
  size: nbt.list(nbt.int([edge, edge, edge])),
});
const start = process.hrtime.bigint();
writeFileSync(out, gzipSync(nbt.writeUncompressed(tree, 'big')));
const end = process.hrtime.bigint();
process.stdout.write(`${Number(end - start) / 1e6}\n`);
