// The browser side of the page's bridge (PageBridge.cpp).
mergeInto(LibraryManager.library, {
  cubeharbor_script_finished: function(id, error, results) {
    Module.cubeharborScriptFinished(id, UTF8ToString(error), UTF8ToString(results));
  },
});
