// Runs before the program in both browser-build programs. emscripten's C library starts with a file mode
// mask of 0777 (no system has that), and our code reads the mask to give new folders the user's
// permissions: so the program gets the mask of the node process it runs in, or 022 in a page.
Module.preRun = [].concat(Module.preRun || [], () => {
  const inNode = typeof process === 'object' && typeof process.umask === 'function';
  Module._umask(inNode ? process.umask() : 0o022);
});
