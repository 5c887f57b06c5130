// Usage: node nbt-dump.mjs FILE big|little
// Parses an NBT file (gzip is undone first) with prismarine-nbt and prints its canonical text form.
import { readFileSync } from 'node:fs';
import { gunzipSync, inflateSync } from 'node:zlib';
import nbt from 'prismarine-nbt';
import { canonical } from './nbt-canonical.mjs';

const [file, format = 'big'] = process.argv.slice(2);
if (!file || !['big', 'little'].includes(format)) {
  console.error('usage: node nbt-dump.mjs FILE big|little');
  process.exit(2);
}
let data = readFileSync(file);
if (data[0] === 0x1f) data = gunzipSync(data);
else if (data[0] === 0x78) data = inflateSync(data);
const { parsed, metadata } = await nbt.parse(data, format);
if (metadata.size !== data.length) {
  console.error(`${data.length - metadata.size} bytes after the root tag`);
  process.exit(1);
}
process.stdout.write(canonical(parsed));
