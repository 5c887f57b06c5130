// The page's choice of AR service and its WebXR session. Headless Chromium offers no `immersive-ar`
// session, so there the AR screen must film the simulated room; no device here can run WebXR, so the
// session itself is run against a made-up XR system (fakeXR below): a viewer 1.4 m up looking 40 degrees
// down, whose hit test from the middle of the view meets the floor ahead. Its frames must drive the app,
// the app's frame must go to the session's layer with the camera showing through around the creation,
// and the creation must stand where the hit test found the floor, in the middle of the view.
//
//   node --test tests/web/webxr.test.mjs      (needs `bash scripts/web` first)
import assert from 'node:assert/strict';
import test from 'node:test';

import {launchBrowser, openApp, serveSite} from './browser.mjs';

const phone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

// From the start screen: a copy of a featured creation kept, then its AR button in My Creations.
async function openTheARScreen(page) {
  await page.evaluate(() => window.cubeharbor.script('frames 3\nclick StartButton\nframes 20\n' +
    'click InspirationButton\nframes 20\nclick Cellbutton/cache/FeaturedModels/CityBlock\nframes 20\n' +
    'click CopyButton\nframes 3\nclick AlertCloseButton\nframes 2\nclick BackButtonCreationPanel\nframes 20\n' +
    'click TabMineButton\nframes 4\n'));
  const cell = await page.evaluate(() => window.cubeharbor.locate('Cellbutton*'));
  assert.ok(cell, 'the kept copy is in My Creations');
  await page.touchscreen.tap(cell.tapX, cell.tapY);
  await page.evaluate(() => window.cubeharbor.script('frames 20\nclick ARButton\nframes 10\n'));
}

// Installed before the page's scripts: navigator.xr offering immersive-ar, a session whose frames come
// every 20 ms, and a layer whose framebuffer is a small real one that the test reads back.
function installFakeXR() {
  const degrees = Math.PI / 180;
  const pitch = -40 * degrees;
  const viewer = {position: {x: 0, y: 1.4, z: 0}, orientation: {x: Math.sin(pitch / 2), y: 0, z: 0, w: Math.cos(pitch / 2)}};
  const ahead = -1.4 / Math.tan(40 * degrees);
  const hit = {position: {x: 0, y: 0, z: ahead}, orientation: {x: 0, y: 0, z: 0, w: 1}};
  const aspect = 390 / 844, f = 1 / Math.tan(30 * degrees), near = 0.1, far = 100;
  const projection = new Float32Array([f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (far + near) / (near - far), -1,
    0, 0, 2 * far * near / (near - far), 0]);
  const fake = window.fakeXR = {requests: [], hitTestSpace: null, frames: 0, layer: null};
  const frame = {
    getViewerPose: () => ({views: [{transform: viewer, projectionMatrix: projection}]}),
    getHitTestResults: () => [{getPose: () => ({transform: hit})}],
  };
  class FakeSession extends EventTarget {
    requestAnimationFrame(step) {
      return setTimeout(() => {
        fake.frames += 1;
        step(performance.now(), frame);
      }, 20);
    }
    updateRenderState(state) {
      this.renderState = state;
    }
    async requestReferenceSpace(type) {
      return {type};
    }
    async requestHitTestSource(options) {
      fake.hitTestSpace = options.space.type;
      return {cancel() {}};
    }
    async end() {
      this.dispatchEvent(new Event('end'));
    }
  }
  window.XRWebGLLayer = class {
    constructor(session, gl) {
      this.framebufferWidth = 65;
      this.framebufferHeight = 141;
      this.framebuffer = gl.createFramebuffer();
      const colour = gl.createRenderbuffer();
      gl.bindRenderbuffer(gl.RENDERBUFFER, colour);
      gl.renderbufferStorage(gl.RENDERBUFFER, gl.RGBA8, this.framebufferWidth, this.framebufferHeight);
      gl.bindFramebuffer(gl.FRAMEBUFFER, this.framebuffer);
      gl.framebufferRenderbuffer(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.RENDERBUFFER, colour);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.bindRenderbuffer(gl.RENDERBUFFER, null);
      fake.layer = this;
    }
  };
  WebGL2RenderingContext.prototype.makeXRCompatible = async function() {};
  Object.defineProperty(navigator, 'xr', {configurable: true, value: {
    isSessionSupported: async (mode) => mode === 'immersive-ar',
    requestSession: async (mode, options) => {
      fake.requests.push({mode, options});
      return new FakeSession();
    },
  }});
}

// The layer's pixels, read between two frames: their alpha, row by row from the bottom.
function layerAlpha() {
  const gl = document.querySelector('#canvas').getContext('webgl2');
  const {framebuffer, framebufferWidth: width, framebufferHeight: height} = window.fakeXR.layer;
  const pixels = new Uint8Array(width * height * 4);
  gl.bindFramebuffer(gl.READ_FRAMEBUFFER, framebuffer);
  gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
  gl.bindFramebuffer(gl.READ_FRAMEBUFFER, null);
  return {width, height, alpha: Array.from(pixels.filter((_, i) => i % 4 === 3))};
}

async function withPage(t, setUp) {
  const site = await serveSite();
  const browser = await launchBrowser();
  t.after(async () => {
    await browser.close();
    site.stop();
  });
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport(phone);
  if (setUp) await page.evaluateOnNewDocument(setUp);
  await openApp(page, site.url);
  return {page, errors};
}

test('without immersive AR in the browser the AR screen films the simulated room and finds its floor',
  {timeout: 300000}, async (t) => {
    const {page, errors} = await withPage(t);
    assert.equal(await page.evaluate(() => Module.cubeharborImmersiveAR), false);
    await openTheARScreen(page);
    await page.evaluate(() => window.cubeharbor.script('wait 2.5\n'));
    assert.ok(await page.evaluate(() => window.cubeharbor.locate('ButtonPlaceCreation')),
      'the simulated floor is found, so the creation can be placed');
    assert.equal(await page.evaluate(() => document.querySelector('#canvas').style.opacity), '');
    assert.deepEqual(errors, []);
  });

test('with immersive AR the session\'s frames draw the creation on the hit test\'s floor into its layer',
  {timeout: 300000}, async (t) => {
    const {page, errors} = await withPage(t, installFakeXR);
    assert.equal(await page.evaluate(() => Module.cubeharborImmersiveAR), true);
    await openTheARScreen(page);
    await page.waitForFunction(() => window.fakeXR.frames > 40, {timeout: 120000, polling: 200});
    const fake = await page.evaluate(() => ({mode: window.fakeXR.requests[0].mode,
      features: window.fakeXR.requests[0].options.requiredFeatures, hitTestSpace: window.fakeXR.hitTestSpace,
      opacity: document.querySelector('#canvas').style.opacity}));
    assert.equal(fake.mode, 'immersive-ar');
    assert.deepEqual(fake.features, ['local', 'hit-test']);
    assert.equal(fake.hitTestSpace, 'viewer', 'the hit test looks from the middle of the view');
    assert.equal(fake.opacity, '0', 'the canvas stays for the touches but the layer shows the app');
    assert.ok(await page.evaluate(() => window.cubeharbor.locate('ButtonPlaceCreation')),
      'the hit test\'s floor is a plane the creation can be placed on');

    const {width, height, alpha} = await page.evaluate(layerAlpha);
    const at = (x, y) => alpha[Math.round(y) * width + Math.round(x)];
    assert.equal(at(width / 2, height / 2), 255, 'the creation stands in the middle of the view');
    const clear = alpha.filter((a) => a === 0).length;
    assert.ok(clear > alpha.length / 10, `the camera shows through around it (${clear} of ${alpha.length} clear)`);
    assert.deepEqual(errors, []);
  });
