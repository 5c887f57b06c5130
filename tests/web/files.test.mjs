// The page's ways in and out for files, and its offline copy, in headless Chromium at a phone's size:
//   - Import opens the browser's file picker, and the model picked becomes a new creation;
//   - a creation package dropped on the page is offered ("Open creation?") and opens in the editor;
//   - after one visit the site starts again with the network gone (the service worker's copy).
//
//   CUBEHARBOR_NATIVE_CLI=build/bin/cubeharbor CUBEHARBOR_FIXTURES=build/bin/assets/FeaturedModels \
//   node --test tests/web/files.test.mjs      (needs `bash scripts/web` first)
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';

import {launchBrowser, openApp, serveSite} from './browser.mjs';

const phone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const nativeCli = process.env.CUBEHARBOR_NATIVE_CLI;
const fixtures = process.env.CUBEHARBOR_FIXTURES;
assert.ok(nativeCli && fixtures, 'set CUBEHARBOR_NATIVE_CLI and CUBEHARBOR_FIXTURES');

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'cubeharbor-files-'));
let site;
let browser;
test.before(async () => {
  site = await serveSite();
  browser = await launchBrowser();
});
test.after(async () => {
  await browser.close();
  site.stop();
  fs.rmSync(scratch, {recursive: true, force: true});
});

function exported(format, creation) {
  const folder = path.join(scratch, format);
  fs.mkdirSync(folder, {recursive: true});
  execFileSync(nativeCli, ['export', format, path.join(fixtures, creation), '-o', folder + '/']);
  return path.join(folder, fs.readdirSync(folder)[0]);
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
  return control;
}

async function texts(page) {
  const lines = await page.evaluate(() => window.cubeharbor.script('texts /cache/texts.jsonl'));
  return Object.fromEntries(lines.map((line) => JSON.parse(line)).map(({object, text}) => [object, text]));
}

// A page of its own (its own storage), at a phone's size, with the app's first frame drawn.
async function freshApp() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phone);
  await openApp(page, site.url);
  return {context, page};
}

test('Import takes the file picker\'s model as a new creation', {timeout: 300000}, async () => {
  const vox = exported('vox', 'PixelStatue');
  const {context, page} = await freshApp();
  await tap(page, 'StartButton');
  await tap(page, 'BrowseCreationsButton');
  const [chooser] = await Promise.all([page.waitForFileChooser({timeout: 30000}), tap(page, 'ImportButton')]);
  await chooser.accept([vox]);
  await page.waitForFunction(() => window.cubeharbor.locate('Cellbutton*'), {timeout: 60000, polling: 200});
  await tap(page, 'Cellbutton*');
  assert.equal((await texts(page)).CreationText, path.basename(vox, '.vox'));
  await context.close();
});

test('a creation package dropped on the page is offered and opens in the editor', {timeout: 300000}, async () => {
  const bytes = fs.readFileSync(exported('mcharbor', 'SnowCabin'));
  const {context, page} = await freshApp();
  await page.evaluate((base64) => {
    const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const transfer = new DataTransfer();
    transfer.items.add(new File([data], 'Snow Cabin.mcharbor'));
    window.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
  }, bytes.toString('base64'));
  await tap(page, 'LoadInboxConfirmButton');
  // The editor, under its first-use pages (this is the editor's first visit here).
  let editor = {};
  for (let waited = 0; editor.EditorNameText === undefined && waited < 60000; waited += 500) {
    await settle(500);
    editor = await texts(page);
  }
  assert.equal(editor.EditorNameText, 'Snow Cabin');
  await context.close();
});

test('after one visit the site starts without the network', {timeout: 300000}, async () => {
  const {context, page} = await freshApp();
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    }
  });
  await page.setOfflineMode(true);
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => window.cubeharbor !== undefined, {timeout: 180000, polling: 200});
  await tap(page, 'StartButton');
  assert.ok(await page.evaluate(() => window.cubeharbor.locate('NewCreationButton')), 'the menu works offline');
  await context.close();
});

// A browser that refuses to store more (its quota is full) gets the "Couldn't save" alert, and the
// creation stays in the page: the next change writes it, and a reload finds it.
test('a full storage quota shows "Couldn\'t save" and loses nothing', {timeout: 300000}, async () => {
  const {context, page} = await freshApp();
  await tap(page, 'StartButton');
  await tap(page, 'NewCreationButton');
  for (let i = 0; i < 4; ++i) await tap(page, 'NextInfoButton');
  await tap(page, 'ExitButton');
  await tap(page, 'LeaveSaveButton');
  await tap(page, 'SaveNameInputField');
  await page.keyboard.type('Kept');
  await settle();
  const name = (await texts(page))['SaveName-Text'];
  assert.match(name, /Kept$/);
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    window.restoreStorage = () => { IDBObjectStore.prototype.put = put; };
    IDBObjectStore.prototype.put = function() {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  });
  await tap(page, 'SaveButton');
  let screen = {};
  for (let waited = 0; screen.AlertPanelTitle === undefined && waited < 30000; waited += 500) {
    await settle(500);
    screen = await texts(page);
  }
  assert.equal(screen.AlertPanelTitle, 'Couldn\'t save');
  await page.evaluate(() => window.restoreStorage());
  await tap(page, 'AlertCloseButton');
  // The next change (a setting) writes the data folder again, the creation with it.
  await tap(page, 'StartButton');
  await tap(page, 'SettingsButton');
  await tap(page, 'ToggleSound');
  await page.evaluate(() => window.cubeharbor.flush());
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => window.cubeharbor !== undefined, {timeout: 180000, polling: 200});
  await tap(page, 'StartButton');
  await tap(page, 'BrowseCreationsButton');
  await tap(page, 'Cellbutton*');
  assert.equal((await texts(page)).CreationText, name);
  await context.close();
});
