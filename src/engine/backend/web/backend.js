// The browser side of the engine's web backend files.
mergeInto(LibraryManager.library, {
  // Under node, the command line's script (its folder holds the assets); in a page, nothing. A string
  // the caller frees.
  cubeharbor_script_path: function() {
    const inNode = typeof process !== 'undefined' && process.argv && process.argv[1];
    const path = inNode ? require('path').resolve(process.argv[1]) : '';
    const size = lengthBytesUTF8(path) + 1;
    const text = _malloc(size);
    stringToUTF8(path, text, size);
    return text;
  },
  cubeharbor_script_path__deps: ['malloc'],

  // The page's frame loop (web/FrameLoop.cpp): one frame of the app per display refresh, while it wants
  // another. The frames come from the window's requestAnimationFrame, or from an immersive WebXR
  // session's while one shows the app (platform/ar/web/webxr.js switches `Module.cubeharborFrames.source`);
  // the session's frames carry its XRFrame, which is valid during that frame only.
  cubeharbor_start_frames: function() {
    let pending = 0;
    const frames = Module.cubeharborFrames = {
      source: (step) => requestAnimationFrame(step),
      xrFrame: null,
      // Takes the frames from `source` from the next one on; a frame the old source still owes is dropped.
      switchTo(source) {
        frames.source = source;
        schedule();
      },
    };
    function schedule() {
      const ticket = ++pending;
      frames.source((time, xrFrame) => {
        if (ticket !== pending || ABORT) return;
        frames.xrFrame = xrFrame || null;
        let more = false;
        try {
          more = _cubeharbor_frame();
        } finally {
          frames.xrFrame = null;
        }
        if (more && ticket === pending) schedule();
      });
    }
    schedule();
  },
  cubeharbor_start_frames__deps: ['cubeharbor_frame'],

  // The page shows the app (and offers its scripting) once there is a frame to see.
  cubeharbor_first_frame_drawn: function() {
    if (Module.onFirstFrame) Module.onFirstFrame();
  },

  cubeharbor_frame_loop_ended: function() {
    if (Module.onFrameLoopEnd) Module.onFrameLoopEnd();
  },
});
