// Shared by the browser tests: the site served by `scripts/web serve` on a free port, and Debian's (or
// any) Chromium started headless through puppeteer-core, rendering WebGL 2 on the CPU (SwiftShader).
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');

// CUBEHARBOR_CHROMIUM, else the first of these on PATH.
export function findChromium() {
  if (process.env.CUBEHARBOR_CHROMIUM) return process.env.CUBEHARBOR_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'chrome']) {
    for (const folder of (process.env.PATH || '').split(path.delimiter)) {
      const candidate = path.join(folder, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no Chromium found: install Debian\'s chromium or set CUBEHARBOR_CHROMIUM');
}

// Starts the site's server; resolves with {url, stop}. `environment` goes to the server (the print
// forwarding's settings).
export function serveSite(environment = {}) {
  const server = spawn('node', [path.join(root, 'scripts/web.d/serve.mjs'), '--site',
    path.join(root, 'build-web/site'), '--port', '0'], {env: {...process.env, ...environment},
    stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    let output = '';
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(output);
      if (found) resolve({url: found[0], stop: () => server.kill('SIGTERM')});
    });
    server.on('exit', (code) => reject(new Error(`the site's server ended (${code}): ${output}`)));
  });
}

export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cubeharbor-chromium-'));
  const args = ['--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`];
  // Chromium will not start as root with its sandbox; users' runs keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args,
    protocolTimeout: 240000});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// Opens the page and waits for the app's first frame (window.cubeharbor appears with it).
export async function openApp(page, url, {timeout = 180000} = {}) {
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => window.cubeharbor !== undefined, {timeout, polling: 200});
}
