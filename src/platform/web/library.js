// The web backend's calls into the page (see page.js for the page itself). Linked with
// --js-library; talmo_web_wait and talmo_web_open_folder suspend the program (ASYNCIFY) while
// the browser runs.
mergeInto(LibraryManager.library, {
  talmo_web_open_screen: function() {
    return Module.talmoPage.openScreen() ? 1 : 0;
  },

  talmo_web_close_screen: function() {
    Module.talmoPage.closeScreen();
  },

  talmo_web_present: function(rgba, first_row, rows) {
    Module.talmoPage.present(HEAPU8, rgba, first_row, rows);
  },

  talmo_web_set_cursor: function(visible) {
    Module.talmoPage.setCursor(visible !== 0);
  },

  talmo_web_set_fit: function(fit) {
    Module.talmoPage.setFit(fit !== 0);
  },

  talmo_web_set_title: function(title) {
    Module.talmoPage.setTitle(UTF8ToString(title));
  },

  talmo_web_announce: function(text) {
    Module.talmoPage.announce(UTF8ToString(text));
  },

  talmo_web_want_keys: function(wanted) {
    Module.talmoPage.wantKeys(wanted !== 0);
  },

  // Returns when an input event came or timeout_ms passed, whichever is first.
  talmo_web_wait__deps: ['$callUserCallback'],
  talmo_web_wait: function(timeout_ms) {
    Asyncify.handleSleep(function(wakeUp) {
      Module.talmoPage.waitForEvent(timeout_ms, function() {
        callUserCallback(wakeUp);
      });
    });
  },

  // fsync puts the pilot folder where the page keeps it (the game folder, the browser's
  // storage) before the program goes on, so a save is kept once it returns. The program
  // resumes as a callback of the page, which also takes the end of the program (exit) in its
  // stride.
  fd_sync__sig: 'ii',
  fd_sync__deps: ['$SYSCALLS', '$callUserCallback'],
  fd_sync: function(fd) {
    try {
      SYSCALLS.getStreamFromFD(fd);
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
    return Asyncify.handleSleep(function(wakeUp) {
      Module.talmoPage.syncFolder(function(error) {
        callUserCallback(function() { wakeUp(error); });
      });
    });
  },

  // Mounts the pilot folder, reads back what is kept of it, and makes it the current
  // directory: 2 when it is the game folder itself, 1 when the browser keeps it, 0 when it
  // lasts only as long as the page.
  talmo_web_open_folder__deps: ['$FS', '$IDBFS', '$MEMFS', '$callUserCallback'],
  talmo_web_open_folder: function(path_ptr) {
    var path = UTF8ToString(path_ptr);
    return Asyncify.handleSleep(function(wakeUp) {
      Module.talmoPage.openFolder(FS, IDBFS, MEMFS, path, function(kind) {
        callUserCallback(function() { wakeUp(kind); });
      });
    });
  },
});
