// The JavaScript helpers SDL's Web Audio and event code call, which emscripten adds only on request
// (its own SDL port asks for them the same way).
mergeInto(LibraryManager.library, {
  cubeharbor_sdl_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  cubeharbor_sdl_runtime: function() {},
});
