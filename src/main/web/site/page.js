// The page around the app (app.js, built from the same code as the desktop program). Before the app
// starts it lays out the app's folders:
//   /data    the data folder (creations, settings.json), kept in the browser's storage (IndexedDB):
//            loaded before the app starts and written back after every change the app makes in it;
//   /cache   the cache folder (exports, previews), in memory only;
//   /assets  the packaged assets (assets.data, fetched once with the progress shown, then kept by the
//            service worker with the rest of the site).
// It passes them, the language and the size to the app as its usual options, shows the loading screen
// until the first frame, and then offers window.cubeharbor to tests and scripted runs:
//   await cubeharbor.script(text)  runs script lines as --script does; resolves with the JSON lines of
//                                  its `texts` steps and a PNG data URL for each `screenshot` step
//   cubeharbor.locate(name)        the CSS-pixel rectangle {x, y, width, height} of the active control of
//                                  that object name that a tap reaches now, or null ("Cellbutton*"
//                                  takes the first whose name starts with "Cellbutton")
//   await cubeharbor.flush()       resolves once the data folder is written to the browser's storage
// Query options: ?lang=Swedish, ?seed=N, ?verbose (the log's diagnostic lines on the console), ?safe-area=TOP,RIGHT,BOTTOM,LEFT (CSS pixels, to simulate a
// notched phone).
'use strict';

(function() {
  const query = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const status = document.getElementById('status');
  const bar = document.getElementById('progress-bar');

  // The platform's name of the browser's language, as the desktop reads it from the locale.
  function language() {
    if (query.get('lang')) return query.get('lang');
    const code = (navigator.language || 'en').toLowerCase();
    return code.startsWith('sv') ? 'Swedish' : code.startsWith('en') ? 'English' : code;
  }

  // The safe area in CSS pixels: the browser's env(safe-area-inset-*), or the simulated one.
  function safeArea() {
    const simulated = query.get('safe-area');
    if (simulated) {
      const [top, right, bottom, left] = simulated.split(',').map((v) => Number(v) || 0);
      return {top, right, bottom, left};
    }
    const style = getComputedStyle(document.getElementById('safe-area'));
    return {top: parseFloat(style.top) || 0, right: parseFloat(style.right) || 0,
      bottom: parseFloat(style.bottom) || 0, left: parseFloat(style.left) || 0};
  }

  // --- The data folder in the browser's storage -------------------------------------------------------

  let syncing = false;
  let again = false;
  let waiters = [];

  function settle() {
    const done = waiters;
    waiters = [];
    done.forEach((resolve) => resolve());
  }

  // Writes the in-memory data folder to IndexedDB. A write that fails (a full quota) keeps everything in
  // memory, tells the user, and is tried again with the next change.
  function persist() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    again = false;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) {
        console.error('cubeharbor: the browser refused to store the data folder:', error);
        if (Module._cubeharbor_storage_refused) Module._cubeharbor_storage_refused();
      }
      if (again) persist();
      else settle();
    });
  }

  let pending = false;
  function changed(path) {
    if (typeof path !== 'string' || !(path === '/data' || path.startsWith('/data/'))) return;
    if (pending) return;
    pending = true;
    // After the operation that is under way (a save writes several files in one frame).
    setTimeout(() => {
      pending = false;
      persist();
    }, 0);
  }

  // Every way the app changes files goes through these FS calls; each one under /data is written back.
  function trackChanges() {
    const wrap = (name, pathOf) => {
      const original = FS[name];
      FS[name] = function(...args) {
        const result = original.apply(this, args);
        changed(pathOf(args));
        return result;
      };
    };
    wrap('close', ([stream]) => stream && stream.path);
    wrap('rename', ([, to]) => to);
    wrap('unlink', ([path]) => path);
    wrap('rmdir', ([path]) => path);
    wrap('mkdir', ([path]) => path);
    wrap('truncate', ([path]) => path);
  }

  function mountFolders() {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    FS.mkdir('/cache');
    Module.addRunDependency('data-folder');
    FS.syncfs(true, (error) => {
      if (error) console.error('cubeharbor: the stored data folder could not be read:', error);
      trackChanges();
      Module.removeRunDependency('data-folder');
    });
  }

  // Whether the AR screen can use the browser's WebXR AR (platform/ar/web/webxr.js), known before the
  // app starts; without it the AR screen films the simulated room.
  function askForImmersiveAR() {
    Module.cubeharborImmersiveAR = false;
    if (!navigator.xr || !navigator.xr.isSessionSupported) return;
    Module.addRunDependency('immersive-ar');
    // A browser that never answers must not keep the app from starting: no answer in 3 s is a no.
    const noAnswer = new Promise((resolve) => setTimeout(() => resolve(false), 3000));
    Promise.race([navigator.xr.isSessionSupported('immersive-ar'), noAnswer])
        .then((offered) => Module.cubeharborImmersiveAR = offered === true, () => {})
        .finally(() => Module.removeRunDependency('immersive-ar'));
  }

  // --- Scripts and controls for tests --------------------------------------------------------------------

  let nextScript = 1;
  const scripts = new Map();

  // Canvas pixels per CSS pixel.
  function pixelRatio() {
    return canvas.width / Math.max(1, canvas.clientWidth);
  }

  const api = {
    script(text) {
      return new Promise((resolve, reject) => {
        const id = nextScript++;
        scripts.set(id, {resolve, reject});
        Module.ccall('cubeharbor_script', null, ['string', 'number'], [String(text), id]);
      });
    },
    locate(name) {
      const pointer = Module.ccall('cubeharbor_locate', 'number', ['string'], [String(name)]);
      const found = JSON.parse(UTF8ToString(pointer));
      Module._free(pointer);
      if (!found) return null;
      const r = pixelRatio();
      const box = canvas.getBoundingClientRect();
      return {name: found.name, x: box.left + found.x / r, y: box.top + found.y / r, width: found.width / r,
        height: found.height / r, tapX: box.left + found.tapX / r, tapY: box.top + found.tapY / r};
    },
    flush() {
      if (!syncing && !pending) return Promise.resolve();
      return new Promise((resolve) => waiters.push(resolve));
    },
  };

  // --- The phone's keyboard for the name fields ---------------------------------------------------------

  const keyboard = document.getElementById('keyboard');

  // A tap on a text field focuses the hidden text box within the same tap, which is what makes a phone
  // show its keyboard; the typing goes to the app as the desktop's keyboard does.
  function tapped(clientX, clientY) {
    if (!Module._cubeharbor_text_field_at) return;
    const box = canvas.getBoundingClientRect();
    const r = pixelRatio();
    if (Module._cubeharbor_text_field_at((clientX - box.left) * r, (clientY - box.top) * r)) {
      keyboard.value = '';
      keyboard.focus({preventScroll: true});
    }
  }
  canvas.addEventListener('touchend', (e) => {
    const touch = e.changedTouches[0];
    if (touch) tapped(touch.clientX, touch.clientY);
  });
  canvas.addEventListener('mouseup', (e) => tapped(e.clientX, e.clientY));
  canvas.addEventListener('mousedown', () => canvas.focus({preventScroll: true}));
  keyboard.addEventListener('input', () => {
    if (keyboard.value) Module.ccall('cubeharbor_type_text', null, ['string'], [keyboard.value]);
    keyboard.value = '';
  });
  const keys = {Backspace: 'backspace', Enter: 'return', Escape: 'escape', Delete: 'delete',
    ArrowLeft: 'left', ArrowRight: 'right', Home: 'home', End: 'end'};
  keyboard.addEventListener('keydown', (e) => {
    const name = keys[e.key];
    if (!name) return;
    e.preventDefault();
    Module.ccall('cubeharbor_press_key', null, ['string'], [name]);
  });
  function releaseKeyboard() {
    if (document.activeElement === keyboard && Module._cubeharbor_text_field_focused &&
        !Module._cubeharbor_text_field_focused()) {
      keyboard.blur();
      canvas.focus({preventScroll: true});
    }
    requestAnimationFrame(releaseKeyboard);
  }

  // --- Files handed to the app --------------------------------------------------------------------------

  // Copies a file the browser gave us into /cache/Inbox and hands its path to the app: `chosen` for the
  // picker the app asked for, otherwise a file dropped on the page or opened with the installed app.
  async function receiveFile(file, chosen) {
    const name = file.name.replace(/[\/\\]/g, '_') || 'file';
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (!FS.analyzePath('/cache/Inbox').exists) FS.mkdir('/cache/Inbox');
    FS.writeFile('/cache/Inbox/' + name, bytes);
    Module.ccall('cubeharbor_file_arrived', null, ['string', 'number'], ['/cache/Inbox/' + name, chosen ? 1 : 0]);
  }
  window.addEventListener('dragover', (e) => e.preventDefault());
  window.addEventListener('drop', (e) => {
    e.preventDefault();
    const file = e.dataTransfer && e.dataTransfer.files[0];
    if (file && window.cubeharbor) receiveFile(file, false);
  });
  function takeLaunchedFiles() {
    if (!('launchQueue' in window)) return;
    window.launchQueue.setConsumer(async (launch) => {
      for (const handle of launch.files || []) receiveFile(await handle.getFile(), false);
    });
  }

  // --- The module ------------------------------------------------------------------------------------------

  function size() {
    return Math.max(1, Math.round(canvas.clientWidth)) + 'x' + Math.max(1, Math.round(canvas.clientHeight));
  }

  // The safe area in the app's pixels.
  const area = safeArea();
  const ratio = window.devicePixelRatio || 1;
  const insets = [area.top, area.right, area.bottom, area.left].map((v) => Math.round(v * ratio));
  const options = ['--data', '/data', '--cache', '/cache', '--assets', '/assets', '--language', language(),
    '--size', size(), '--safe-area', insets.join(',')];
  if (query.get('seed')) options.push('--seed', query.get('seed'));
  if (query.has('verbose')) options.push('--verbose');

  window.Module = {
    canvas,
    arguments: options,
    preRun: [() => {
      // SDL hears the keyboard on the canvas only: the hidden text box types through the bridge.
      ENV.SDL_EMSCRIPTEN_KEYBOARD_ELEMENT = '#canvas';
      mountFolders();
      askForImmersiveAR();
    }],
    setStatus(text) {
      const progress = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (progress) bar.style.width = (100 * Number(progress[1]) / Math.max(1, Number(progress[2]))) + '%';
    },
    cubeharborScriptFinished(id, error, results) {
      const script = scripts.get(id);
      scripts.delete(id);
      if (!script) return;
      if (error) script.reject(new Error(error));
      else script.resolve(JSON.parse(results));
    },
    cubeharborReceiveFile: receiveFile,
    onFirstFrame() {
      loading.remove();
      takeLaunchedFiles();
      window.cubeharbor = api;
      requestAnimationFrame(releaseKeyboard);
      document.dispatchEvent(new Event('cubeharbor-ready'));
    },
    onFrameLoopEnd() {
      status.textContent = 'Cubeharbor stopped.';
    },
    printErr(text) {
      console.error(text);
    },
    onAbort(what) {
      document.body.appendChild(loading);
      loading.classList.add('failed');
      status.textContent = 'Cubeharbor could not start: ' + what;
    },
  };

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('cubeharbor: no offline copy:', error));
  }
})();
