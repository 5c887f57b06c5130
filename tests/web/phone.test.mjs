// The page on a phone-sized headless Chromium (390 x 844 CSS pixels, touch, twice the pixels), driven by
// real touch taps at the controls window.cubeharbor.locate finds: from the start screen through the
// first-use pages into a new creation, one block drawn on the ground, a save under a name typed on the
// (hidden text box's) keyboard, a reload, the creation in My Creations, and its STL export arriving as a
// download that admesh reads.
//
//   node --test tests/web/phone.test.mjs      (needs `bash scripts/web` first)
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';

import {launchBrowser, openApp, serveSite} from './browser.mjs';

const phone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
// The middle of the new creation's grass at this size: the first block lands there.
const groundMiddle = {x: 190, y: 480};

async function settle(page, milliseconds = 700) {
  await new Promise((resolve) => setTimeout(resolve, milliseconds));
}

// Waits until a tap reaches the control, then taps it with a finger.
async function tap(page, name, timeout = 30000) {
  const handle = await page.waitForFunction((n) => window.cubeharbor.locate(n), {timeout, polling: 100}, name);
  const control = await handle.jsonValue();
  await page.touchscreen.tap(control.tapX, control.tapY);
  await settle(page);
  return control;
}

// What the labels on the screen say now, by object name.
async function texts(page) {
  const lines = await page.evaluate(() => window.cubeharbor.script('texts /cache/texts.jsonl'));
  return Object.fromEntries(lines.map((line) => JSON.parse(line)).map(({object, text}) => [object, text]));
}

test('a phone builds, names and saves a creation by touch, keeps it across a reload and downloads its STL',
  {timeout: 600000}, async (t) => {
    const site = await serveSite();
    const browser = await launchBrowser();
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'cubeharbor-downloads-'));
    t.after(async () => {
      await browser.close();
      site.stop();
      fs.rmSync(downloads, {recursive: true, force: true});
    });
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.setViewport(phone);
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});

    await openApp(page, site.url);
    await tap(page, 'StartButton');
    await tap(page, 'NewCreationButton');
    // The first visit of the editor shows its four first-use pages over a featured creation.
    for (let i = 0; i < 4; ++i) await tap(page, 'NextInfoButton');
    await tap(page, 'ExitButton');
    await tap(page, 'LeaveQuitButton');
    await tap(page, 'StartButton');
    await tap(page, 'NewCreationButton');
    assert.equal((await texts(page)).EditorNameText, 'New Creation');

    await page.touchscreen.tap(groundMiddle.x, groundMiddle.y);
    await settle(page);
    await tap(page, 'ExitButton');
    await tap(page, 'LeaveSaveButton');
    await tap(page, 'SaveNameInputField');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard',
        'a tap on the name field focuses the text box that brings up the keyboard');
    await page.keyboard.type('Tower');
    await settle(page);
    assert.equal((await texts(page))['SaveName-Text'], 'Tower');
    await tap(page, 'SaveButton');
    await page.waitForFunction(() => window.cubeharbor.locate('StartButton') ||
        window.cubeharbor.locate('BrowseCreationsButton'), {timeout: 30000});
    await page.evaluate(() => window.cubeharbor.flush());

    await page.reload({waitUntil: 'load'});
    await page.waitForFunction(() => window.cubeharbor !== undefined, {timeout: 180000, polling: 200});
    await tap(page, 'StartButton');
    await tap(page, 'BrowseCreationsButton');
    const cell = await tap(page, 'Cellbutton*');
    assert.notEqual(cell.name, 'Cellbutton', 'a creation cell with its storage ID');
    const detail = await texts(page);
    assert.equal(detail.CreationText, 'Tower');
    assert.match(detail.BlocksCounterText, /\b1\b/, 'the one block drawn');

    await tap(page, 'MoreButton');
    await tap(page, 'Export3DButton');
    await tap(page, 'STLButton');
    const stl = path.join(downloads, 'Tower.stl');
    for (let waited = 0; !fs.existsSync(stl) && waited < 60000; waited += 250) await settle(page, 250);
    assert.ok(fs.existsSync(stl), `no download of Tower.stl (downloads: ${fs.readdirSync(downloads)})`);
    // admesh, an independent STL reader: one block is a closed box of twelve facets.
    const report = execFileSync('admesh', [stl], {encoding: 'utf8'});
    assert.match(report, /Number of facets\s*:\s*12\b/);
    assert.match(report, /Number of parts\s*:\s*1\b/);
    assert.deepEqual(errors, []);
  });
