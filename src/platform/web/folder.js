// The page's pilot folder (index.html's toolbar and list). Where the browser lets a page work in
// a folder of the disk, the game folder itself; else a folder kept in the browser's storage,
// with files copied in and every save offered for download; else, with the storage blocked, a
// folder that lasts as long as the tab. Runs before the program (--pre-js, after page.js)
// and gives Module.talmoPage its openFolder and syncFolder.
(function() {
  'use strict';

  var PILOT_RECORD_SIZE = 1706;
  // What is copied in: a pilot is 1706 bytes, a file far larger is something else.
  var LARGEST_COPY = 64 * 1024;
  // What is read from a game folder: its pilots and their backups, up to this size each.
  var LARGEST_READ = 8 * 1024 * 1024;
  var FOLDER_LOCK = 'talmeron-pilot-folder';
  var PAGE_DB = 'talmeron-page';
  var HANDLE_STORE = 'handles';
  var GAME_FOLDER_KEY = 'game-folder';
  var EIO = 29;
  // The program's answer to talmo_web_open_folder.
  var KIND_NUMBERS = { memory: 0, browser: 1, game: 2 };

  var page = Module.talmoPage;
  var say = page.say;
  function byId(id) { return document.getElementById(id); }

  var fs = null;           // Emscripten's FS once the folder is open
  var folder = null;       // the folder's path
  var kind = null;         // 'game', 'browser' or 'memory'
  var pageDb = null;       // the page's own database (the game folder's handle), when it opens
  var gameFolder = null;   // the game folder's handle
  var pageWriting = false; // the page itself writes (a copy in): no download to offer
  var syncing = false;
  var syncAgain = false;
  var changed = {};        // game folder: names written or removed since they were last put there
  var tooLarge = {};       // game folder: files it holds that were not read, never written over
  var queue = Promise.resolve();

  // ---- The page's own database: the game folder's handle ----

  function openPageDb() {
    return new Promise(function(resolve) {
      var request;
      try {
        request = indexedDB.open(PAGE_DB, 1);
      } catch (e) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = function() { request.result.createObjectStore(HANDLE_STORE); };
      request.onsuccess = function() { resolve(request.result); };
      request.onerror = function() { resolve(null); };
    });
  }

  function handleStore(mode, action) {
    return new Promise(function(resolve, reject) {
      try {
        var transaction = pageDb.transaction(HANDLE_STORE, mode);
        var request = action(transaction.objectStore(HANDLE_STORE));
        transaction.oncomplete = function() { resolve(request.result); };
        transaction.onerror = transaction.onabort = function() { reject(transaction.error); };
      } catch (e) {
        reject(e);
      }
    });
  }
  function rememberedGameFolder() {
    if (!pageDb || typeof window.showDirectoryPicker !== 'function') return Promise.resolve(null);
    return handleStore('readonly', function(store) { return store.get(GAME_FOLDER_KEY); })
      .then(function(handle) { return handle || null; }, function() { return null; });
  }
  function rememberGameFolder(handle) {
    return handleStore('readwrite', function(store) { return store.put(handle, GAME_FOLDER_KEY); });
  }
  function forgetGameFolder() {
    if (!pageDb) return Promise.resolve();
    return handleStore('readwrite', function(store) { return store.delete(GAME_FOLDER_KEY); })
      .catch(function() { /* nothing was kept */ });
  }

  function permitted(handle, ask) {
    var options = { mode: 'readwrite' };
    try {
      return Promise.resolve(ask ? handle.requestPermission(options) : handle.queryPermission(options))
        .then(function(state) { return state === 'granted'; }, function() { return false; });
    } catch (e) {
      return Promise.resolve(false);
    }
  }

  // ---- Opening the folder ----

  var leaveButton = byId('leave-game-folder');
  var leaveAction = null;
  leaveButton.addEventListener('click', function() { if (leaveAction) leaveAction(); });

  // The remembered game folder, when the browser lets the page in (again, with one click).
  function gameFolderAllowed(handle) {
    return permitted(handle, false).then(function(granted) {
      if (granted) return true;
      return new Promise(function(resolve) {
        var again = byId('game-folder-again');
        var finish = function(answer) {
          again.hidden = true;
          leaveButton.hidden = true;
          leaveAction = null;
          say('');
          page.fitCanvas();
          resolve(answer);
        };
        again.textContent = 'Open game folder ' + handle.name + ' again';
        again.hidden = false;
        leaveButton.hidden = false;
        say('Last time TALMERON worked in the game folder ' + handle.name +
            ': the browser asks you again before the page may.');
        again.onclick = function() {
          permitted(handle, true).then(function(granted) {
            if (granted) finish(true);
            else say('The browser did not let the page into ' + handle.name + '.');
          });
        };
        leaveAction = function() { forgetGameFolder().then(function() { finish(false); }); };
        page.fitCanvas();
        again.focus();
      });
    });
  }

  page.openFolder = function(FS, IDBFS, MEMFS, path, done) {
    fs = FS;
    folder = path;
    FS.mkdir(path);
    var started = false;
    var start = function(which) {
      if (started) return;
      started = true;
      kind = which;
      FS.mount(which === 'browser' ? IDBFS : MEMFS, {}, path);
      FS.chdir(path);
      var ready = function() {
        // Only what happens after the files came back is the program's.
        watchFolder();
        listFolder();
        showKind();
        done(KIND_NUMBERS[kind]);
      };
      if (which === 'browser') {
        FS.syncfs(true, function(error) {
          if (error) kind = 'memory';
          ready();
        });
      } else if (which === 'game') {
        readGameFolder().then(ready, function(error) {
          say('The game folder ' + gameFolder.name + ' could not be read (' + error.message +
              '): TALMERON works in the browser\'s folder.');
          gameFolder = null;
          FS.unmount(path);
          started = false;
          start(pageDb ? 'browser' : 'memory');
        });
      } else {
        ready();
      }
    };
    withFolderToItself(function() {
      openPageDb().then(function(db) {
        pageDb = db;
        if (!db) return start('memory');
        return rememberedGameFolder().then(function(handle) {
          if (!handle) return start('browser');
          return gameFolderAllowed(handle).then(function(allowed) {
            if (!allowed) return start('browser');
            gameFolder = handle;
            return start('game');
          });
        });
      }).catch(function() { start(pageDb ? 'browser' : 'memory'); });
    });
  };

  // fsync: the program goes on once what it wrote is where it is kept.
  page.syncFolder = function(done) {
    if (kind === 'game') {
      flushGameFolder().then(function(ok) { done(ok ? 0 : EIO); });
    } else if (kind === 'browser') {
      fs.syncfs(false, function(error) { done(error ? EIO : 0); });
    } else {
      done(0);
    }
  };

  function showKind() {
    var note = byId('storage-note');
    var heading = byId('folder-heading');
    note.classList.toggle('warning', kind === 'memory');
    if (kind === 'game') {
      heading.textContent = 'Game folder ' + gameFolder.name;
      note.textContent = 'TALMERON works in the game folder ' + gameFolder.name + ' itself: a save ' +
          'writes NAME.PLT there and keeps the file it replaces as NAME.BAK.';
      leaveButton.hidden = false;
      leaveAction = function() { forgetGameFolder().then(function() { page.startAgain(''); }); };
    } else if (kind === 'memory') {
      note.textContent = 'This browser keeps nothing for this page (its storage is blocked): the ' +
          'pilot folder lasts only until the tab is closed, so download what you save.';
    }
    byId('open-game-folder').hidden = kind === 'memory' || typeof window.showDirectoryPicker !== 'function';
    page.fitCanvas();
  }

  // Each page keeps the whole folder and writes it back whole: a second page on the same folder
  // would write over what the first one saved. So one page has it at a time; another waits
  // until that one is closed (or reloaded), and says so. A browser without locks (or one that
  // refuses them, as with its storage blocked) has the folder at once.
  function withFolderToItself(then) {
    var ran = false;
    var once = function() {
      if (ran) return;
      ran = true;
      then();
    };
    var holdForever = function() { return new Promise(function() {}); };
    try {
      if (!navigator.locks) {
        once();
        return;
      }
      navigator.locks.request(FOLDER_LOCK, { ifAvailable: true }, function(lock) {
        if (lock) {
          once();
          return holdForever();
        }
        say('TALMERON is open in another tab or window of this browser: it starts here when that ' +
            'one is closed.');
        navigator.locks.request(FOLDER_LOCK, function() {
          say('');
          once();
          return holdForever();
        }).catch(once);
        return undefined;
      }).catch(once);
    } catch (e) {
      once();
    }
  }

  // ---- The game folder ----

  // What the editor reads and writes in a game folder: pilots and their backups.
  function isGameFolderName(name) { return /\.(plt|bak)$/i.test(name) && !/[\/\\\0]/.test(name); }

  function readGameFolder() {
    var entries = gameFolder.values();
    var next = function() {
      return entries.next().then(function(step) {
        if (step.done) return undefined;
        var entry = step.value;
        if (entry.kind !== 'file' || !isGameFolderName(entry.name)) return next();
        return entry.getFile().then(function(file) {
          if (file.size > LARGEST_READ) {
            tooLarge[entry.name.toLowerCase()] = true;
            return undefined;
          }
          return file.arrayBuffer().then(function(buffer) {
            fs.writeFile(folder + '/' + entry.name, new Uint8Array(buffer));
          });
        }).then(next);
      });
    };
    return next();
  }

  function inTurn(names, action) {
    return names.reduce(function(done, name) {
      return done.then(function() { return action(name); });
    }, Promise.resolve());
  }

  // The file in full to a new file of the folder, which takes the name only when it is closed.
  function writeToGameFolder(name) {
    if (tooLarge[name.toLowerCase()]) return Promise.reject(new Error(name + ' is not a pilot file'));
    var bytes = fs.readFile(folder + '/' + name);
    return gameFolder.getFileHandle(name, { create: true }).then(function(file) {
      return file.createWritable();
    }).then(function(writable) {
      return writable.write(bytes).then(function() { return writable.close(); }, function(error) {
        return writable.abort().then(function() { throw error; }, function() { throw error; });
      });
    });
  }

  function removeFromGameFolder(name) {
    return gameFolder.removeEntry(name).catch(function(error) {
      if (error.name !== 'NotFoundError') throw error;
    });
  }

  // Puts every change since the last time into the game folder, new files before removals;
  // true once all of it is there.
  function flushGameFolder() {
    queue = queue.then(function() {
      var names = Object.keys(changed);
      changed = {};
      var written = names.filter(exists);
      var removed = names.filter(function(name) { return !exists(name); });
      return inTurn(written, writeToGameFolder).then(function() {
        return inTurn(removed, removeFromGameFolder);
      }).then(function() { return true; }, function(error) {
        names.forEach(function(name) { changed[name] = true; });
        say('The game folder ' + gameFolder.name + ' could not be written: ' + error.message);
        return false;
      });
    });
    return queue;
  }

  var openButton = byId('open-game-folder');
  openButton.addEventListener('click', function() {
    window.showDirectoryPicker({ id: 'talmeron-game-folder', mode: 'readwrite' }).then(function(handle) {
      return permitted(handle, true).then(function(granted) {
        if (!granted) throw new Error('the browser did not let the page write there');
        return rememberGameFolder(handle);
      }).then(function() { page.startAgain(byId('switch-line').value); });
    }).catch(function(error) {
      if (error && error.name === 'AbortError') return;
      say('The game folder could not be opened: ' + (error && error.message));
    });
  });

  // ---- The folder's files ----

  // The name of a file right in the folder, or null. The program's paths may be relative to
  // the current directory (the folder) and hold "." steps.
  function nameInFolder(path) {
    if (typeof path !== 'string') return null;
    var parts = [];
    var full = path.charAt(0) === '/' ? path : fs.cwd() + '/' + path;
    full.split('/').forEach(function(part) {
      if (part === '..') parts.pop();
      else if (part !== '' && part !== '.') parts.push(part);
    });
    var name = parts.pop();
    return name !== undefined && '/' + parts.join('/') === folder ? name : null;
  }
  function isPilotName(name) { return /\.plt$/i.test(name); }

  // Every change the program makes to the folder goes to where the folder is kept; in the
  // browser's folder, a pilot file that was written (a save, a rescue) is offered for download.
  function watchFolder() {
    var rename = fs.rename, unlink = fs.unlink, write = fs.write, close = fs.close;
    fs.rename = function(from, to) {
      rename.call(fs, from, to);
      folderChanged(to, true);
      folderChanged(from, false);
    };
    fs.unlink = function(path) {
      unlink.call(fs, path);
      folderChanged(path, false);
    };
    fs.write = function(stream) {
      var written = write.apply(fs, arguments);
      stream.talmoWritten = true;
      return written;
    };
    fs.close = function(stream) {
      var path = stream.path, written = stream.talmoWritten;
      close.call(fs, stream);
      if (written) folderChanged(path, true);
    };
  }

  function folderChanged(path, written) {
    var name = nameInFolder(path);
    if (name === null) return;
    if (kind === 'game') {
      if (!isGameFolderName(name)) return;
      changed[name] = true;
      if (written && isPilotName(name) && !pageWriting) savedInGameFolder(name);
    } else if (!pageWriting && written && isPilotName(name) && exists(name)) {
      offerDownload(name);
    }
    if (!pageWriting) keepFolder();
  }

  function savedInGameFolder(name) {
    setTimeout(function() {
      flushGameFolder().then(function(ok) {
        if (ok && exists(name)) say(name + ' saved in the game folder ' + gameFolder.name + '.');
      });
    }, 0);
  }

  // A file of the folder by its listing: a name just removed can still be found by its path
  // for a moment.
  function exists(name) {
    try {
      return fs.readdir(folder).indexOf(name) >= 0 && fs.isFile(fs.stat(folder + '/' + name).mode);
    } catch (e) {
      return false;
    }
  }

  // After the program's own steps of one change are done, the folder goes where it is kept.
  function keepFolder() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    setTimeout(function() {
      var finished = function() {
        syncing = false;
        if (syncAgain) {
          syncAgain = false;
          keepFolder();
        }
      };
      if (kind === 'browser') {
        fs.syncfs(false, function(error) {
          if (error) say('The browser did not keep the pilot folder: download what you save.');
          finished();
        });
      } else if (kind === 'game') {
        flushGameFolder().then(finished);
      } else {
        finished();
      }
      listFolder();
    }, 0);
  }

  function folderFiles() {
    return fs.readdir(folder).filter(function(name) {
      return name !== '.' && name !== '..' && exists(name);
    }).sort();
  }

  function listFolder() {
    var list = byId('file-list');
    list.textContent = '';
    var names = folderFiles();
    names.forEach(function(name) {
      var row = document.createElement('li');
      var label = document.createElement('span');
      label.className = 'name';
      label.textContent = name + '  (' + fs.stat(folder + '/' + name).size + ' bytes)';
      row.appendChild(label);
      row.appendChild(rowButton('Download', name, function() { downloadFile(name); }));
      row.appendChild(rowButton('Delete', name, function() { deleteFile(name); }));
      list.appendChild(row);
    });
    if (names.length === 0) {
      var empty = document.createElement('li');
      empty.textContent = 'No files yet: open or drop .PLT files, or save a new pilot.';
      list.appendChild(empty);
    }
    byId('download-all').disabled = names.length === 0;
  }

  function rowButton(text, name, action) {
    var b = document.createElement('button');
    b.textContent = text;
    b.setAttribute('aria-label', text + ' ' + name);
    b.addEventListener('click', action);
    return b;
  }

  function placeName() {
    return kind === 'game' ? 'the game folder ' + gameFolder.name : 'the pilot folder in this browser';
  }

  function deleteFile(name) {
    if (!confirm('Delete ' + name + ' from ' + placeName() + '?')) return;
    pageWriting = true;
    try { fs.unlink(folder + '/' + name); } finally { pageWriting = false; }
    if (byId('download-saved').dataset.name === name) byId('download-saved').hidden = true;
    keepFolder();
    say(name + ' deleted.');
  }

  // ---- Copies in ----

  // A name as the page may show it: printable ASCII, the rest as code points, not too long.
  function shown(name) {
    var text = Array.from(name).map(function(c) {
      var code = c.codePointAt(0);
      return code >= 32 && code < 127 ? c : '\\u{' + code.toString(16).toUpperCase() + '}';
    }).join('');
    return text.length > 60 ? text.substring(0, 60) + '…' : text;
  }

  // Why a file is not copied in, or null: the names a new pilot file may have on the desktop
  // (eight characters DOS can hold, then .PLT in any case) and a pilot's size.
  function refusal(file) {
    var name = file.name;
    var parts = /^(.*)\.plt$/i.exec(name);
    if (!parts) return shown(name) + ' is not a pilot file: its name does not end in .PLT.';
    var stem = parts[1];
    if (stem.length === 0) return shown(name) + ' has no name before .PLT.';
    if (/[^\x21-\x7e]/.test(stem)) {
      return shown(name) + ' is refused: a pilot\'s name has no spaces, control characters or ' +
          'letters beyond ASCII.';
    }
    if (/[,;=+<>|"*?:\[\]\.\/\\]/.test(stem)) {
      return shown(name) + ' is refused: a pilot\'s name has none of , ; = + < > | " * ? : [ ] . / \\';
    }
    if (stem.length > 8) return shown(name) + ' is refused: a pilot\'s name has at most 8 characters.';
    if (file.size < PILOT_RECORD_SIZE) return shown(name) + ' is too short for a pilot file.';
    if (file.size > LARGEST_COPY) return shown(name) + ' is refused: larger than 64 KB, it is not a pilot file.';
    return null;
  }

  // The name a copied-in file gets: an existing pilot of that name (in any case) keeps its own;
  // a new one is upper case, as DOS would store it.
  function folderNameFor(name) {
    var lower = name.toLowerCase();
    var names = folderFiles();
    for (var i = 0; i < names.length; ++i) {
      if (names[i].toLowerCase() === lower) return names[i];
    }
    return name.toUpperCase();
  }

  function copyIn(files) {
    var list = Array.prototype.slice.call(files);
    var added = [];
    var refused = [];
    var next = function() {
      if (list.length === 0) {
        if (added.length > 0) keepFolder();
        var words = [];
        if (added.length > 0) words.push('Copied in: ' + added.join(', ') + '.');
        if (refused.length > 0) words.push(refused.join(' '));
        say(words.join(' '));
        return;
      }
      var file = list.shift();
      var why = refusal(file);
      if (why) {
        refused.push(why);
        return next();
      }
      file.arrayBuffer().then(function(buffer) {
        var target = folderNameFor(file.name);
        if (exists(target) && !confirm('Replace ' + target + ' in ' + placeName() + '?')) {
          refused.push(target + ' kept as it was.');
          return next();
        }
        pageWriting = true;
        try {
          fs.writeFile(folder + '/' + target, new Uint8Array(buffer));
          if (kind === 'game') changed[target] = true;
          added.push(target);
        } catch (e) {
          refused.push(shown(file.name) + ' could not be copied in.');
        } finally {
          pageWriting = false;
        }
        next();
      }, function() {
        refused.push(shown(file.name) + ' could not be read.');
        next();
      });
    };
    if (!fs || !kind) {
      say('The pilot folder is not open yet.');
      return;
    }
    next();
  }

  var picker = byId('open-files');
  byId('open-files-button').addEventListener('click', function() { picker.click(); });
  picker.addEventListener('change', function() {
    copyIn(picker.files);
    picker.value = '';
  });
  document.addEventListener('dragover', function(event) {
    event.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', function() { document.body.classList.remove('dragging'); });
  document.addEventListener('drop', function(event) {
    event.preventDefault();
    document.body.classList.remove('dragging');
    if (event.dataTransfer && event.dataTransfer.files.length > 0) copyIn(event.dataTransfer.files);
  });

  // ---- Downloads ----

  function save(name, bytes, type) {
    var url = URL.createObjectURL(new Blob([bytes], { type: type }));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
  }

  function downloadFile(name) {
    if (!exists(name)) {
      say(name + ' is no longer in the pilot folder.');
      return;
    }
    save(name, fs.readFile(folder + '/' + name), 'application/octet-stream');
  }

  var savedButton = byId('download-saved');
  function offerDownload(name) {
    savedButton.dataset.name = name;
    savedButton.textContent = 'Download ' + name;
    savedButton.hidden = false;
    say(name + (kind === 'memory' ? ' saved in this tab.' : ' saved in this browser.'));
  }
  savedButton.addEventListener('click', function() { downloadFile(savedButton.dataset.name); });

  // Every file of the folder: one zip when the zip writer is built in, else one file each.
  byId('download-all').addEventListener('click', function() {
    var names = folderFiles();
    if (names.length === 0) return;
    if (typeof talmoZip === 'undefined') {
      names.forEach(downloadFile);
      return;
    }
    var entries = {};
    names.forEach(function(name) { entries[name] = fs.readFile(folder + '/' + name); });
    save('pilots.zip', talmoZip.zipSync(entries), 'application/zip');
  });
})();
