// Usage: node nbt-rewrite.mjs FILE OUT
// Reads a big-endian NBT file (gzip is undone first) with prismarine-nbt and writes the tree it read back
// out, uncompressed. A file whose bytes survive this unchanged is written exactly as prismarine-nbt would.
import { readFileSync, writeFileSync } from 'node:fs';
import { gunzipSync } from 'node:zlib';
import nbt from 'prismarine-nbt';

const [file, out] = process.argv.slice(2);
if (!file || !out) {
  console.error('usage: node nbt-rewrite.mjs FILE OUT');
  process.exit(2);
}
let data = readFileSync(file);
if (data[0] === 0x1f) data = gunzipSync(data);
const { parsed } = await nbt.parse(data, 'big');
writeFileSync(out, nbt.writeUncompressed(parsed, 'big'));
