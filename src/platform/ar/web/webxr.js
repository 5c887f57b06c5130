// The browser side of the page's WebXR AR session (WebXRSession.cpp): an `immersive-ar` session with a
// hit test from the middle of the view, in the "local" reference space. page.js asks
// navigator.xr.isSessionSupported('immersive-ar') before the app starts; the answer is
// Module.cubeharborImmersiveAR. No device here can run such a session: tests/web/webxr.test.mjs runs
// this with a made-up XR system in headless Chromium.
//
// While the session runs, its frames drive the app (backend.js's frame sources) and the app's frame,
// which the engine presents to the default framebuffer, goes to the session's layer instead, stretched
// to it; the browser shows its camera behind. The canvas stays in the page, invisible, so that touches
// on the session's DOM overlay still reach the app.
mergeInto(LibraryManager.library, {
  // state: 0 starting, 1 running, 2 refused or failed, 3 ended (WebXRSession.cpp's XRState).
  $cubeharborXR: {state: 3, wanted: false, session: null, space: null, hitSource: null, layer: null,
    restore: null},

  cubeharbor_webxr_offered: function() {
    return Module.cubeharborImmersiveAR ? 1 : 0;
  },

  cubeharbor_webxr_state__deps: ['$cubeharborXR'],
  cubeharbor_webxr_state: function() {
    return cubeharborXR.state;
  },

  cubeharbor_webxr_start__deps: ['$cubeharborXR'],
  cubeharbor_webxr_start: function() {
    const xr = cubeharborXR;
    const gl = GLctx;
    xr.state = 0;
    xr.wanted = true;
    const stillWanted = () => {
      if (!xr.wanted) throw new Error('the AR screen closed while the session started');
    };
    // The engine presents by binding framebuffer 0 (null) and blitting: during the session's frames
    // that is the layer's framebuffer, at the layer's size.
    function drawIntoLayer() {
      const bind = gl.bindFramebuffer, blit = gl.blitFramebuffer;
      let drawingToLayer = false;
      gl.bindFramebuffer = function(target, framebuffer) {
        const toLayer = !framebuffer && Module.cubeharborFrames.xrFrame !== null && xr.layer !== null;
        if (target !== gl.READ_FRAMEBUFFER) drawingToLayer = toLayer;
        return bind.call(gl, target, toLayer ? xr.layer.framebuffer : framebuffer);
      };
      gl.blitFramebuffer = function(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter) {
        if (drawingToLayer) {
          [dx0, dy0, dx1, dy1] = [0, 0, xr.layer.framebufferWidth, xr.layer.framebufferHeight];
          filter = gl.LINEAR;
        }
        return blit.call(gl, sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter);
      };
      Module.canvas.style.opacity = '0';
      xr.restore = () => {
        gl.bindFramebuffer = bind;
        gl.blitFramebuffer = blit;
        Module.canvas.style.opacity = '';
      };
    }
    function ended() {
      if (xr.restore) xr.restore();
      if (xr.hitSource) xr.hitSource.cancel();
      Object.assign(xr, {session: null, space: null, hitSource: null, layer: null, restore: null});
      if (xr.state !== 2) xr.state = 3;
      Module.cubeharborFrames.switchTo((step) => requestAnimationFrame(step));
    }
    navigator.xr.requestSession('immersive-ar', {requiredFeatures: ['local', 'hit-test'],
      optionalFeatures: ['dom-overlay'], domOverlay: {root: document.body}})
        .then(async (session) => {
          xr.session = session;
          session.addEventListener('end', ended);
          stillWanted();
          await gl.makeXRCompatible();
          xr.layer = new XRWebGLLayer(session, gl, {alpha: true, depth: false, antialias: false});
          session.updateRenderState({baseLayer: xr.layer});
          xr.space = await session.requestReferenceSpace('local');
          const viewer = await session.requestReferenceSpace('viewer');
          xr.hitSource = await session.requestHitTestSource({space: viewer});
          stillWanted();
          drawIntoLayer();
          xr.state = 1;
          Module.cubeharborFrames.switchTo((step) => session.requestAnimationFrame(step));
        })
        .catch((error) => {
          console.warn('cubeharbor: no immersive AR session, the simulated room instead:', error);
          xr.state = 2;
          if (xr.session) xr.session.end().catch(() => {});
        });
  },

  // The viewer's pose and projection and the hit of this frame, in WebXRFrame.h's order; 0 when this
  // frame is not the running session's.
  cubeharbor_webxr_read__deps: ['$cubeharborXR'],
  cubeharbor_webxr_read: function(out) {
    const xr = cubeharborXR;
    const frame = Module.cubeharborFrames && Module.cubeharborFrames.xrFrame;
    if (xr.state !== 1 || !frame) return 0;
    const pose = frame.getViewerPose(xr.space);
    if (!pose || pose.views.length === 0) return 0;
    const view = pose.views[0];
    const values = [];
    const put = (transform) => {
      const p = transform.position, q = transform.orientation;
      values.push(p.x, p.y, p.z, q.x, q.y, q.z, q.w);
    };
    put(view.transform);
    values.push(...view.projectionMatrix);
    const hits = frame.getHitTestResults(xr.hitSource);
    const hit = hits.length > 0 ? hits[0].getPose(xr.space) : null;
    values.push(hit ? 1 : 0);
    if (hit) put(hit.transform);
    else values.push(0, 0, 0, 0, 0, 0, 1);
    HEAPF32.set(values, out >> 2);
    return 1;
  },

  cubeharbor_webxr_end__deps: ['$cubeharborXR'],
  cubeharbor_webxr_end: function() {
    const xr = cubeharborXR;
    xr.wanted = false;
    if (xr.session) xr.session.end().catch(() => {});
  },
});
