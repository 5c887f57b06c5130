// The browser side of the page's print settings.
mergeInto(LibraryManager.library, {
  // The page's origin ("https://host[:port]"); empty outside a page (the command line under node). A
  // string the caller frees.
  cubeharbor_page_origin: function() {
    const inPage = typeof location !== 'undefined' && location.origin && location.origin !== 'null';
    const origin = inPage ? location.origin : '';
    const size = lengthBytesUTF8(origin) + 1;
    const text = _malloc(size);
    stringToUTF8(origin, text, size);
    return text;
  },
  cubeharbor_page_origin__deps: ['malloc'],
});
