// Benchmark of the page's start in headless Chromium at a phone's 390 x 844: the bytes transferred
// (compressed, as the server sends them) before the first frame, and the time from navigation to the
// first interactive frame (window.cubeharbor appears with it), in a fresh profile with nothing cached.
// Also the wasm heap after opening a 124^3 creation in the editor (a packaged creation dropped on the
// page and opened, the heap being the wasm memory's size).
//
//   node bench/web/page-load.mjs [--runs N]      (after `bash scripts/web`; CUBEHARBOR_NATIVE_CLI for the
//                                                 124^3 creation, default build/bin/cubeharbor)
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {launchBrowser, serveSite} from '../../tests/web/browser.mjs';

const runs = Number(process.argv[process.argv.indexOf('--runs') + 1]) || 3;
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const nativeCli = process.env.CUBEHARBOR_NATIVE_CLI || path.join(root, 'build/bin/cubeharbor');
const phone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

// A MagicaVoxel file of a full cube of `side` voxels in three colours (layers of stone, dirt, grass).
function fullCubeVox(side) {
  const count = side * side * side;
  const xyzi = Buffer.alloc(4 + count * 4);
  xyzi.writeUInt32LE(count, 0);
  let at = 4;
  for (let z = 0; z < side; ++z) {
    for (let y = 0; y < side; ++y) {
      for (let x = 0; x < side; ++x, at += 4) xyzi.set([x, y, z, 1 + (z * 3 / side | 0)], at);
    }
  }
  const chunk = (id, content) => {
    const header = Buffer.alloc(12);
    header.write(id, 0, 'ascii');
    header.writeUInt32LE(content.length, 4);
    return Buffer.concat([header, content]);
  };
  const size = Buffer.alloc(12);
  size.writeUInt32LE(side, 0);
  size.writeUInt32LE(side, 4);
  size.writeUInt32LE(side, 8);
  // Colour index i is the palette's entry i - 1.
  const palette = Buffer.alloc(256 * 4, 255);
  palette.set([125, 125, 125, 255, 134, 96, 67, 255, 95, 159, 53, 255], 0);
  const children = Buffer.concat([chunk('SIZE', size), chunk('XYZI', xyzi), chunk('RGBA', palette)]);
  const main = Buffer.alloc(12);
  main.write('MAIN', 0, 'ascii');
  main.writeUInt32LE(children.length, 8);
  const head = Buffer.from('VOX ');
  const version = Buffer.alloc(4);
  version.writeUInt32LE(150, 0);
  return Buffer.concat([head, version, main, children]);
}

async function firstFrame(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phone);
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.setCacheDisabled', {cacheDisabled: true});
  let bytes = 0;
  let counting = true;
  session.on('Network.loadingFinished', (event) => {
    if (counting) bytes += event.encodedDataLength;
  });
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  await page.waitForFunction(() => window.cubeharbor !== undefined, {timeout: 300000, polling: 20});
  counting = false;
  const milliseconds = await page.evaluate(() => performance.now());
  await context.close();
  return {bytes, milliseconds};
}

async function heapWith124Cube(browser, url) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'cubeharbor-bench-'));
  try {
    const vox = path.join(scratch, 'Cube124.vox');
    fs.writeFileSync(vox, fullCubeVox(124));
    execFileSync(nativeCli, ['import', vox, '-o', path.join(scratch, 'Cube124')], {stdio: 'ignore'});
    execFileSync(nativeCli, ['export', 'mcharbor', path.join(scratch, 'Cube124'), '-o', path.join(scratch, 'Cube124.mcharbor')]);
    const bytes = fs.readFileSync(path.join(scratch, 'Cube124.mcharbor'));
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    await page.goto(url + '?verbose', {waitUntil: 'load'});
    await page.waitForFunction(() => window.cubeharbor !== undefined, {timeout: 300000, polling: 100});
    const before = await page.evaluate(() => Module.HEAP8.length);
    await page.evaluate((base64) => {
      const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const transfer = new DataTransfer();
      transfer.items.add(new File([data], 'Cube124.mcharbor'));
      window.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
    }, bytes.toString('base64'));
    const confirm = await (await page.waitForFunction(() => window.cubeharbor.locate('LoadInboxConfirmButton'),
        {timeout: 300000, polling: 200})).jsonValue();
    await page.touchscreen.tap(confirm.tapX, confirm.tapY);
    let name = '';
    for (let waited = 0; name !== 'Cube124' && waited < 600000; waited += 1000) {
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const lines = await page.evaluate(() => window.cubeharbor.script('frames 1\ntexts /cache/t.jsonl'));
      name = lines.map((line) => JSON.parse(line)).find((l) => l.object === 'EditorNameText')?.text || '';
    }
    const after = await page.evaluate(() => Module.HEAP8.length);
    await context.close();
    return {before, after, opened: name === 'Cube124'};
  } finally {
    fs.rmSync(scratch, {recursive: true, force: true});
  }
}

const site = await serveSite();
const browser = await launchBrowser();
try {
  const results = [];
  for (let i = 0; i < runs; ++i) results.push(await firstFrame(browser, site.url));
  const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
  console.log(`bytes before the first frame (compressed): ${mb(median(results.map((r) => r.bytes)))}` +
    ` (runs: ${results.map((r) => mb(r.bytes)).join(', ')})`);
  console.log(`navigation to first interactive frame: ${median(results.map((r) => r.milliseconds)).toFixed(0)} ms` +
    ` (runs: ${results.map((r) => r.milliseconds.toFixed(0)).join(', ')} ms)`);
  const heap = await heapWith124Cube(browser, site.url);
  console.log(`wasm heap: ${mb(heap.before)} at the start screen, ${mb(heap.after)} with a 124^3 creation` +
    ` open in the editor${heap.opened ? '' : ' (NOT OPENED)'}`);
} finally {
  await browser.close();
  site.stop();
}
