// Usage: node nbt-time-write.mjs FILE OUT
// The export benchmark's baseline: reads a big-endian NBT file (gzip is undone first) with prismarine-nbt,
// then writes the same tree to OUT as a Java Edition file (encoding, gzip, file) and prints how many
// milliseconds that writing took. Reading is not timed.
import { readFileSync, writeFileSync } from 'node:fs';
import { gunzipSync, gzipSync } from 'node:zlib';
import nbt from 'prismarine-nbt';

const [file, out] = process.argv.slice(2);
if (!file || !out) {
  console.error('usage: node nbt-time-write.mjs FILE OUT');
  process.exit(2);
}
let data = readFileSync(file);
if (data[0] === 0x1f) data = gunzipSync(data);
const { parsed } = await nbt.parse(data, 'big');
const start = process.hrtime.bigint();
writeFileSync(out, gzipSync(nbt.writeUncompressed(parsed, 'big')));
const end = process.hrtime.bigint();
process.stdout.write(`${Number(end - start) / 1e6}\n`);
