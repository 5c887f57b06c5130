// Usage: node nbt-write-sample.mjs OUT big|little
// Writes a tree holding every tag type with prismarine-nbt (gzip-compressed for big-endian, as Java Edition
// files are; raw for little-endian, as Bedrock's are) and prints the tree's canonical text form.
import { writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import nbt from 'prismarine-nbt';
import { canonical } from './nbt-canonical.mjs';

const [out, format = 'big'] = process.argv.slice(2);
if (!out || !['big', 'little'].includes(format)) {
  console.error('usage: node nbt-write-sample.mjs OUT big|little');
  process.exit(2);
}

const tree = nbt.comp({
  byteMin: nbt.byte(-128),
  shortMax: nbt.short(32767),
  intMin: nbt.int(-2147483648),
  longBig: { type: 'long', value: [0x12345678, -0x789abcdf] },
  floatThird: nbt.float(1 / 3),
  doubleNegative: nbt.double(-2.5e-300),
  bytes: { type: 'byteArray', value: [1, -1, 127, -128] },
  name: nbt.string('Grästorv 日本 \u00e9'),
  emptyString: nbt.string(''),
  pos: nbt.list(nbt.int([3, -4, 5])),
  entities: { type: 'list', value: { type: 'end', value: [] } },
  blocks: nbt.list(nbt.comp([
    { pos: nbt.list(nbt.int([0, 1, 2])), state: nbt.int(7) },
    { pos: nbt.list(nbt.int([9, 8, 7])), state: nbt.int(0) },
  ])),
  nested: { type: 'list', value: { type: 'list', value: [nbt.short([1, 2]), nbt.string(['a'])] } },
  ints: { type: 'intArray', value: [2147483647, -1, 0] },
  longs: { type: 'longArray', value: [[-1, -1], [0, 1]] },
  inner: nbt.comp({ deeper: nbt.comp({ leaf: nbt.byte(1) }), after: nbt.string('x') }),
}, 'Root name');

let bytes = nbt.writeUncompressed(tree, format);
if (format === 'big') bytes = gzipSync(bytes);
writeFileSync(out, bytes);
process.stdout.write(canonical(tree));
