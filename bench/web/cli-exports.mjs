// Benchmark of the command line built to wasm (under node) against the native build on this machine:
// each export format of a creation, run by both, the median of a few runs each, as a ratio wasm/native.
// Every pair of outputs is checked equal (tests/web/exports.mjs), so both did the same work. The wasm
// times include node's start and the module's compilation, as a user's run does; the start of each
// build (`--version`, measured the same way) is also taken off, for the ratio of the exports' own work.
//
//   node bench/web/cli-exports.mjs [--runs N] [--creation NAME | --folder CREATION-FOLDER]
//   (defaults 3, the featured CityBlock; after `bash scripts/web`; CUBEHARBOR_NATIVE_BUILD, default build/)
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {differences, exportFormats, exportWith, webCommand} from '../../tests/web/exports.mjs';

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const runs = Number(option('--runs', 3));
const creation = option('--creation', 'CityBlock');
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const native = process.env.CUBEHARBOR_NATIVE_BUILD || path.join(root, 'build');
const nativeCli = [path.join(native, 'bin/cubeharbor')];
const formats = exportFormats(nativeCli[0]);
const webCli = webCommand(path.join(root, 'build-web/bin/cubeharbor.js'));
const source = option('--folder', path.join(native, 'bin/assets/FeaturedModels', creation));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'cubeharbor-cli-bench-'));

function median(run) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const start = process.hrtime.bigint();
    run();
    times.push(Number(process.hrtime.bigint() - start) / 1e9);
  }
  return times.sort((a, b) => a - b)[Math.floor(times.length / 2)];
}

function medianSeconds(command, format, folder) {
  return median(() => exportWith(command, format, source, folder));
}

function startSeconds(command) {
  return median(() => execFileSync(command[0], [...command.slice(1), '--version'], {stdio: 'ignore'}));
}

try {
  const nativeStart = startSeconds(nativeCli);
  const webStart = startSeconds(webCli);
  console.log(`${source}, median of ${runs} runs each; start (--version): native ${nativeStart.toFixed(3)} s,` +
    ` wasm ${webStart.toFixed(3)} s`);
  console.log('format        native s   wasm s   wasm/native   without the start');
  const ratios = [];
  const netRatios = [];
  for (const format of formats) {
    const nativeFolder = path.join(scratch, format, 'native');
    const webFolder = path.join(scratch, format, 'web');
    const nativeSeconds = medianSeconds(nativeCli, format, nativeFolder);
    const webSeconds = medianSeconds(webCli, format, webFolder);
    const why = differences(nativeFolder, webFolder, format);
    if (why) throw new Error(`${format}: the outputs differ: ${why}`);
    const net = Math.max(webSeconds - webStart, 1e-3) / Math.max(nativeSeconds - nativeStart, 1e-3);
    ratios.push(webSeconds / nativeSeconds);
    netRatios.push(net);
    console.log(`${format.padEnd(12)} ${nativeSeconds.toFixed(3).padStart(8)} ${webSeconds.toFixed(3).padStart(8)}` +
      `   ${(webSeconds / nativeSeconds).toFixed(2).padStart(6)}x   ${net.toFixed(2).padStart(10)}x`);
  }
  const mean = (values) => Math.exp(values.reduce((sum, r) => sum + Math.log(r), 0) / values.length);
  console.log(`geometric means: ${mean(ratios).toFixed(2)}x as run, ${mean(netRatios).toFixed(2)}x without the` +
    ' start (outputs checked equal)');
} finally {
  fs.rmSync(scratch, {recursive: true, force: true});
}
