// The command line built to wasm, run under node, writes every export format of three creations byte for
// byte like the native build (a Litematica file's creation and change times aside: see exports.mjs).
//
//   CUBEHARBOR_NATIVE_CLI=build/bin/cubeharbor CUBEHARBOR_WEB_CLI=build-web/bin/cubeharbor.js \
//   CUBEHARBOR_FIXTURES=build/bin/assets/FeaturedModels node --test tests/web/cli-bytes.test.mjs
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';

import {differences, exportFormats, exportWith, webCommand} from './exports.mjs';

const nativeCli = process.env.CUBEHARBOR_NATIVE_CLI;
const webCli = process.env.CUBEHARBOR_WEB_CLI;
const fixtures = process.env.CUBEHARBOR_FIXTURES;
assert.ok(nativeCli && webCli && fixtures, 'set CUBEHARBOR_NATIVE_CLI, CUBEHARBOR_WEB_CLI and CUBEHARBOR_FIXTURES');

const formats = exportFormats(nativeCli);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'cubeharbor-cli-bytes-'));
test.after(() => fs.rmSync(scratch, {recursive: true, force: true}));

// A 3^3 checkerboard of cubes that touch only along edges (from a MagicaVoxel file, imported natively):
// the print exports order the four triangles of each such edge, which once followed a hash map's order
// and so differed between the two C++ libraries.
function edgeTouchingCubes() {
  fs.mkdirSync(path.join(scratch, 'fixtures'));
  const folder = path.join(scratch, 'fixtures', 'EdgeTouchingCubes');
  const vox = path.join(path.dirname(new URL(import.meta.url).pathname), 'fixtures/EdgeTouchingCubes.vox');
  execFileSync(nativeCli, ['import', vox, '-o', folder], {stdio: 'ignore'});
  return folder;
}

// Freeform tubes on a small build; a 64-cell city whose structure export is tiled and whose blocks
// cover many kinds; the checkerboard.
const creations = {TubeGarden: path.join(fixtures, 'TubeGarden'), CityBlock: path.join(fixtures, 'CityBlock'),
  EdgeTouchingCubes: edgeTouchingCubes()};

for (const [creation, source] of Object.entries(creations)) {
  for (const format of formats) {
    test(`${creation} as ${format}`, () => {
      const folder = path.join(scratch, creation, format);
      exportWith([nativeCli], format, source, path.join(folder, 'native'));
      exportWith(webCommand(webCli), format, source, path.join(folder, 'web'));
      assert.equal(differences(path.join(folder, 'native'), path.join(folder, 'web'), format), null);
    });
  }
}

// An unpacked package is a creation folder with the user's permissions, as natively (the browser
// build's C library starts with a file mode mask of its own).
test('a package unpacks into the same files with the same permissions', () => {
  const folder = path.join(scratch, 'import');
  const packageFile = path.join(folder, exportWith([nativeCli], 'mcharbor', path.join(fixtures, 'TubeGarden'), folder)[0]);
  const [node, ...script] = webCommand(webCli);
  execFileSync(nativeCli, ['import', packageFile, '-o', path.join(folder, 'native')], {stdio: 'ignore'});
  execFileSync(node, [...script, 'import', packageFile, '-o', path.join(folder, 'web')], {stdio: 'ignore'});
  assert.equal(fs.statSync(path.join(folder, 'web')).mode, fs.statSync(path.join(folder, 'native')).mode);
  assert.equal(differences(path.join(folder, 'native'), path.join(folder, 'web'), 'folder'), null);
});
