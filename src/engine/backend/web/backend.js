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

  // The page shows the app (and offers its scripting) once there is a frame to see.
  cubeharbor_first_frame_drawn: function() {
    if (Module.onFirstFrame) Module.onFirstFrame();
  },

  cubeharbor_frame_loop_ended: function() {
    if (Module.onFrameLoopEnd) Module.onFrameLoopEnd();
  },
});
