// Shared by the command line's byte comparison and its benchmark: running one export of either build
// into a folder, and comparing two folders of exports (and the folders of sets inside them) byte for
// byte. Only the clock at the moment of writing may differ: a Litematica file's creation and change
// times, and in a ZIP archive (a Bedrock or Java world, a textured model's archive) the entries' times, a
// world's LastPlayed in level.dat and a Java region file's chunk times: archives are compared entry by
// entry, unpacked by unzip.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

// Every export format, as the command line lists them in its usage ("Export formats: stl obj ...").
export function exportFormats(nativeCli) {
  const usage = execFileSync(nativeCli, ['--help'], {encoding: 'utf8'});
  const line = usage.split('\n').find((l) => l.startsWith('Export formats:'));
  if (!line) throw new Error('the command line lists no export formats');
  return line.slice('Export formats:'.length).trim().split(/\s+/);
}

// Writes the export into `folder` (made empty first) and returns the names of the files it wrote.
export function exportWith(command, format, creationFolder, folder) {
  fs.rmSync(folder, {recursive: true, force: true});
  fs.mkdirSync(folder, {recursive: true});
  execFileSync(command[0], [...command.slice(1), 'export', format, creationFolder, '-o', folder + '/'],
      {stdio: ['ignore', 'ignore', 'pipe']});
  return fs.readdirSync(folder).sort();
}

// The node command line of the browser build.
export function webCommand(script) {
  return ['node', '--no-experimental-fetch', script];
}

// The NBT of a Litematica file with its two time stamps (longs) zeroed.
function withoutTimes(litematic) {
  const nbt = Buffer.from(zlib.gunzipSync(litematic));
  for (const name of ['TimeCreated', 'TimeModified']) {
    const tag = Buffer.concat([Buffer.from([4, 0, name.length]), Buffer.from(name)]);
    const at = nbt.indexOf(tag);
    if (at === -1) throw new Error(`no ${name} in the Litematica file`);
    nbt.fill(0, at + tag.length, at + tag.length + 8);
  }
  return nbt;
}

// A world's level.dat with its LastPlayed long zeroed: Bedrock's little-endian NBT as it is, Java's
// big-endian NBT gzip-compressed.
function withoutLastPlayed(levelDat) {
  const gzipped = levelDat.length >= 2 && levelDat[0] === 0x1f && levelDat[1] === 0x8b;
  const copy = Buffer.from(gzipped ? zlib.gunzipSync(levelDat) : levelDat);
  const name = 'LastPlayed';
  const length = gzipped ? [0, name.length] : [name.length, 0];
  const tag = Buffer.concat([Buffer.from([4, ...length]), Buffer.from(name)]);
  const at = copy.indexOf(tag);
  if (at === -1) throw new Error('no LastPlayed in level.dat');
  copy.fill(0, at + tag.length, at + tag.length + 8);
  return copy;
}

// An Anvil region file with its table of chunk times (its second 4 KiB) zeroed.
function withoutChunkTimes(region) {
  const copy = Buffer.from(region);
  copy.fill(0, 4096, Math.min(copy.length, 8192));
  return copy;
}

// The entries of an archive by name; a world's level.dat without its time.
function worldEntries(archive) {
  const folder = fs.mkdtempSync(archive + '.entries-');
  execFileSync('unzip', ['-q', archive, '-d', folder]);
  const entries = {};
  const walk = (dir) => {
    for (const name of fs.readdirSync(dir).sort()) {
      const file = path.join(dir, name);
      if (fs.statSync(file).isDirectory()) walk(file);
      else entries[path.relative(folder, file)] = fs.readFileSync(file);
    }
  };
  walk(folder);
  fs.rmSync(folder, {recursive: true, force: true});
  for (const name of Object.keys(entries)) {
    if (path.basename(name) === 'level.dat') entries[name] = withoutLastPlayed(entries[name]);
    if (name.endsWith('.mca')) entries[name] = withoutChunkTimes(entries[name]);
  }
  return entries;
}

function isZip(bytes) {
  return bytes.length >= 4 && bytes.readUInt32LE(0) === 0x04034b50;
}

function sameArchive(a, b) {
  const x = worldEntries(a);
  const y = worldEntries(b);
  return JSON.stringify(Object.keys(x)) === JSON.stringify(Object.keys(y)) &&
    Object.keys(x).every((name) => x[name].equals(y[name]));
}

// Why two export folders differ, or null when they hold the same files with the same bytes.
export function differences(expectedFolder, actualFolder, format) {
  const expected = fs.readdirSync(expectedFolder).sort();
  const actual = fs.readdirSync(actualFolder).sort();
  if (expected.length === 0) return 'the export wrote nothing';
  if (JSON.stringify(expected) !== JSON.stringify(actual)) return `files ${actual} instead of ${expected}`;
  for (const file of expected) {
    if (fs.statSync(path.join(expectedFolder, file)).isDirectory()) {
      const inner = differences(path.join(expectedFolder, file), path.join(actualFolder, file), format);
      if (inner) return `${file}/: ${inner}`;
      continue;
    }
    const a = fs.readFileSync(path.join(expectedFolder, file));
    const b = fs.readFileSync(path.join(actualFolder, file));
    const same = format === 'litematic' ? withoutTimes(a).equals(withoutTimes(b)) :
      isZip(a) && isZip(b) ? sameArchive(path.join(expectedFolder, file), path.join(actualFolder, file)) :
      a.equals(b);
    if (!same) return `${file} differs (${b.length} bytes against ${a.length})`;
  }
  return null;
}
