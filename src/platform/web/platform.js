// The browser side of the page's platform bridges (Share.cpp, OpenUrl.cpp), linked into the page.
mergeInto(LibraryManager.library, {
  // The share sheet needs the tap that started the export; the export ran a few frames later, within the
  // browser's grace time for such a tap. A share that fails (not one the user cancelled) is downloaded.
  cubeharbor_share_or_download: function(pathText, typeText) {
    const path = UTF8ToString(pathText);
    const name = path.substring(path.lastIndexOf('/') + 1);
    const file = new File([FS.readFile(path)], name, {type: UTF8ToString(typeText)});
    const download = () => {
      const url = URL.createObjectURL(file);
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    };
    if (navigator.canShare && navigator.canShare({files: [file]})) {
      navigator.share({files: [file], title: name}).catch((error) => {
        if (error.name !== 'AbortError') download();
      });
    } else {
      download();
    }
  },

  // The browser's file picker (shortly after a tap, as browsers require); the page script copies the
  // chosen file into the cache folder and hands its path to FilePicker.cpp.
  cubeharbor_choose_file: function(extensions) {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = UTF8ToString(extensions);
    input.addEventListener('change', () => {
      if (input.files && input.files[0]) Module.cubeharborReceiveFile(input.files[0], true);
    });
    input.click();
  },

  cubeharbor_open_in_new_tab: function(url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },
});
