// Ordering a print from the page goes through the site server's forwarding path: the page talks only to
// its own origin ("/print-service/..."), and `scripts/web serve` passes each request on to the print
// service with the partner's key, which the page never sees. The service here is the local stand-in
// (cubeharbor-print-service), which refuses any other key.
//
//   CUBEHARBOR_NATIVE_CLI=build/bin/cubeharbor node --test tests/web/print.test.mjs
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';

import {launchBrowser, openApp, serveSite} from './browser.mjs';

const nativeCli = process.env.CUBEHARBOR_NATIVE_CLI;
const fixtures = process.env.CUBEHARBOR_FIXTURES;
assert.ok(nativeCli && fixtures, 'set CUBEHARBOR_NATIVE_CLI and CUBEHARBOR_FIXTURES');
const key = 'partner-key-' + process.pid;

function startStandIn() {
  const service = spawn(path.join(path.dirname(nativeCli), 'cubeharbor-print-service'), ['--port', '0', '--key', key],
      {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    let output = '';
    service.stdout.on('data', (chunk) => {
      output += chunk;
      const found = /http:\/\/127\.0\.0\.1:\d+/.exec(output);
      if (found) resolve({url: found[0], stop: () => service.kill('SIGTERM')});
    });
    service.on('exit', (code) => reject(new Error(`the stand-in ended (${code}): ${output}`)));
  });
}

async function settle(milliseconds = 700) {
  await new Promise((resolve) => setTimeout(resolve, milliseconds));
}

async function tap(page, name) {
  const handle = await page.waitForFunction((n) => window.cubeharbor.locate(n), {timeout: 30000, polling: 100},
      name);
  const control = await handle.jsonValue();
  await page.touchscreen.tap(control.tapX, control.tapY);
  await settle();
}

async function texts(page) {
  const lines = await page.evaluate(() => window.cubeharbor.script('texts /cache/texts.jsonl'));
  return Object.fromEntries(lines.map((line) => JSON.parse(line)).map(({object, text}) => [object, text]));
}

test('a print is priced through the forwarding path, with a key only the server holds', {timeout: 300000},
  async (t) => {
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'cubeharbor-print-'));
    const standIn = await startStandIn();
    const site = await serveSite({CUBEHARBOR_PRINT_SERVICE: standIn.url, CUBEHARBOR_PRINT_KEY: key});
    const browser = await launchBrowser();
    t.after(async () => {
      await browser.close();
      site.stop();
      standIn.stop();
      fs.rmSync(scratch, {recursive: true, force: true});
    });
    const vox = path.join(scratch, 'Cabin.vox');
    const {execFileSync} = await import('node:child_process');
    execFileSync(nativeCli, ['export', 'vox', path.join(fixtures, 'SnowCabin'), '-o', vox]);

    const page = await browser.newPage();
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    const requests = [];
    page.on('request', (request) => requests.push({url: request.url(), headers: request.headers()}));
    await openApp(page, site.url);
    await tap(page, 'StartButton');
    await tap(page, 'BrowseCreationsButton');
    const [chooser] = await Promise.all([page.waitForFileChooser({timeout: 30000}), tap(page, 'ImportButton')]);
    await chooser.accept([vox]);
    await tap(page, 'Cellbutton*');
    await tap(page, 'MoreButton');
    await tap(page, 'Export3DButton');
    await tap(page, 'OrderPrintButton');
    let order = {};
    for (let waited = 0; !/\d/.test(order.PrintPriceText || '') && waited < 60000; waited += 500) {
      await settle(500);
      order = await texts(page);
    }
    assert.match(order.PrintPriceText, /^\d+\.\d\d EUR$/);
    assert.match(order.PrintSizeText, /^[\d.]+cm x[\d.]+cm x[\d.]+cm$/);

    const forwarded = requests.filter((r) => new URL(r.url).pathname.startsWith('/print-service/'));
    assert.ok(forwarded.length >= 3, 'upload, status and price went through the forwarding path');
    for (const request of requests) {
      assert.ok(request.url.startsWith(site.url) || request.url.startsWith('blob:') || request.url.startsWith('data:'),
          `the page asked only its own origin, not ${request.url}`);
      assert.ok(!JSON.stringify(request.headers).includes(key), 'the page never holds the key');
    }
  });
