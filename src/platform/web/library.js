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

  // Returns when an input event came or timeout_ms passed, whichever is first.
  talmo_web_wait__deps: ['$callUserCallback'],
  talmo_web_wait: function(timeout_ms) {
    Asyncify.handleSleep(function(wakeUp) {
      Module.talmoPage.waitForEvent(timeout_ms, function() {
        callUserCallback(wakeUp);
      });
    });
  },

  // fsync writes the pilot folder to the browser's storage before the program goes on, so a
  // save is kept once it returns. As Emscripten's own, but the program resumes as a callback
  // of the page, which also takes the end of the program (exit) in its stride.
  fd_sync__sig: 'ii',
  fd_sync__deps: ['$SYSCALLS', '$callUserCallback'],
  fd_sync: function(fd) {
    var stream;
    try {
      stream = SYSCALLS.getStreamFromFD(fd);
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
    return Asyncify.handleSleep(function(wakeUp) {
      var mount = stream.node.mount;
      if (!mount.type.syncfs) {
        wakeUp(0);
        return;
      }
      mount.type.syncfs(mount, false, function(error) {
        callUserCallback(function() { wakeUp(error ? {{{ cDefine('EIO') }}} : 0); });
      });
    });
  },

  // Mounts the pilot folder, reads back what the browser kept, and makes it the current
  // directory. 1 when the browser keeps the folder, 0 when it lasts only as long as the page.
  talmo_web_open_folder__deps: ['$FS', '$IDBFS', '$callUserCallback'],
  talmo_web_open_folder: function(path_ptr) {
    var path = UTF8ToString(path_ptr);
    return Asyncify.handleSleep(function(wakeUp) {
      Module.talmoPage.openFolder(FS, IDBFS, path, function(kept) {
        callUserCallback(function() { wakeUp(kept ? 1 : 0); });
      });
    });
  },
});
