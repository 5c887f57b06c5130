// The command line built to wasm, run under node, writes every export format of two creations byte for
// byte like the native build. The only bytes allowed to differ are the Litematica file's creation and
// change times, which are the clock at the moment of writing.
//
//   CUBEHARBOR_NATIVE_CLI=build/bin/cubeharbor CUBEHARBOR_WEB_CLI=build-web/bin/cubeharbor.js \
//   CUBEHARBOR_FIXTURES=build/bin/assets/FeaturedModels node --test tests/web/cli-bytes.test.mjs
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import zlib from 'node:zlib';

const nativeCli = process.env.CUBEHARBOR_NATIVE_CLI;
const webCli = process.env.CUBEHARBOR_WEB_CLI;
const fixtures = process.env.CUBEHARBOR_FIXTURES;
assert.ok(nativeCli && webCli && fixtures, 'set CUBEHARBOR_NATIVE_CLI, CUBEHARBOR_WEB_CLI and CUBEHARBOR_FIXTURES');

// Freeform tubes on a small build; a 64-cell city whose structure export is tiled and whose blocks
// cover many kinds.
const creations = ['TubeGarden', 'CityBlock'];
const formats = ['stl', 'stl-print', 'obj', 'ply', 'nbt', 'mcfunction', 'mcworld', 'mcharbor', 'schem',
  'litematic', 'mcstructure', 'vox'];

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'cubeharbor-cli-bytes-'));
test.after(() => fs.rmSync(scratch, {recursive: true, force: true}));

function exportWith(command, format, creation, folder) {
  fs.mkdirSync(folder, {recursive: true});
  execFileSync(command[0], [...command.slice(1), 'export', format, path.join(fixtures, creation), '-o',
    folder + '/'], {stdio: ['ignore', 'ignore', 'pipe']});
  return fs.readdirSync(folder).sort();
}

// The NBT of a Litematica file with its two time stamps (longs) zeroed.
function withoutTimes(litematic) {
  const nbt = Buffer.from(zlib.gunzipSync(litematic));
  for (const name of ['TimeCreated', 'TimeModified']) {
    const tag = Buffer.concat([Buffer.from([4, 0, name.length]), Buffer.from(name)]);
    const at = nbt.indexOf(tag);
    assert.notEqual(at, -1, `no ${name} in the Litematica file`);
    nbt.fill(0, at + tag.length, at + tag.length + 8);
  }
  return nbt;
}

for (const creation of creations) {
  for (const format of formats) {
    test(`${creation} as ${format}`, () => {
      const nativeFolder = path.join(scratch, creation, format, 'native');
      const webFolder = path.join(scratch, creation, format, 'web');
      const nativeFiles = exportWith([nativeCli], format, creation, nativeFolder);
      const webFiles = exportWith(['node', '--no-experimental-fetch', webCli], format, creation, webFolder);
      assert.ok(nativeFiles.length > 0, 'the native export wrote nothing');
      assert.deepEqual(webFiles, nativeFiles);
      for (const file of nativeFiles) {
        const expected = fs.readFileSync(path.join(nativeFolder, file));
        const actual = fs.readFileSync(path.join(webFolder, file));
        if (format === 'litematic') {
          assert.ok(withoutTimes(actual).equals(withoutTimes(expected)), `${file} differs beyond its times`);
        } else {
          assert.ok(actual.equals(expected), `${file} differs (${actual.length} bytes against ${expected.length})`);
        }
      }
    });
  }
}
