// The page's pilot folder (index.html's toolbar and list): kept in the browser's storage, files
// copied in, every save offered for download, the whole folder as a zip. Runs before the
// program (--pre-js, after page.js) and gives Module.talmoPage its openFolder.
(function() {
  'use strict';

  var PILOT_RECORD_SIZE = 1706;
  var FOLDER_LOCK = 'talmeron-pilot-folder';

  var page = Module.talmoPage;
  var say = page.say;
  function byId(id) { return document.getElementById(id); }

  var fs = null;           // Emscripten's FS once the folder is open
  var folder = null;       // the folder's path
  var pageWriting = false; // the page itself writes (a copy in): no download to offer
  var syncing = false;
  var syncAgain = false;

  // ---- The pilot folder ----

  page.openFolder = function(FS, IDBFS, path, done) {
    fs = FS;
    folder = path;
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    FS.chdir(path);
    withFolderToItself(function() {
      FS.syncfs(true, function(error) {
        // Only what happens after the files came back is the program's.
        watchFolder();
        listFolder();
        if (error) say('This browser keeps no files for this page: download what you save.');
        done(!error);
      });
    });
  };

  // Each page keeps the whole folder and writes it back whole: a second page on the same folder
  // would write over what the first one saved. So one page has it at a time; another waits
  // until that one is closed (or reloaded), and says so.
  function withFolderToItself(then) {
    if (!navigator.locks) {
      then();
      return;
    }
    var holdForever = function() { return new Promise(function() {}); };
    navigator.locks.request(FOLDER_LOCK, { ifAvailable: true }, function(lock) {
      if (lock) {
        then();
        return holdForever();
      }
      say('TALMERON is open in another tab or window of this browser: it starts here when that ' +
          'one is closed.');
      navigator.locks.request(FOLDER_LOCK, function() {
        say('');
        then();
        return holdForever();
      });
      return undefined;
    });
  }

  // The name of a file right in the folder, or null.
  function nameInFolder(path) {
    if (typeof path !== 'string' || path.indexOf(folder + '/') !== 0) return null;
    var name = path.substring(folder.length + 1);
    return name.length > 0 && name.indexOf('/') < 0 ? name : null;
  }
  function isPilotName(name) { return /\.plt$/i.test(name); }

  // Every change the program makes to the folder is kept in the browser's storage; a pilot
  // file that was written (a save, a rescue) is offered for download.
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
    if (name === null || pageWriting) return;
    if (written && isPilotName(name) && exists(name)) offerDownload(name);
    keepFolder();
  }

  function exists(name) {
    try { return fs.isFile(fs.stat(folder + '/' + name).mode); } catch (e) { return false; }
  }

  function keepFolder() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    setTimeout(function() {
      fs.syncfs(false, function(error) {
        syncing = false;
        if (error) say('The browser did not keep the pilot folder: download what you save.');
        if (syncAgain) {
          syncAgain = false;
          keepFolder();
        }
      });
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
      row.appendChild(rowButton('Download', function() { downloadFile(name); }));
      row.appendChild(rowButton('Delete', function() { deleteFile(name); }));
      list.appendChild(row);
    });
    if (names.length === 0) {
      var empty = document.createElement('li');
      empty.textContent = 'No files yet: open or drop .PLT files, or save a new pilot.';
      list.appendChild(empty);
    }
    byId('download-all').disabled = names.length === 0;
  }

  function rowButton(text, action) {
    var b = document.createElement('button');
    b.textContent = text;
    b.addEventListener('click', action);
    return b;
  }

  function deleteFile(name) {
    if (!confirm('Delete ' + name + ' from the pilot folder in this browser?')) return;
    pageWriting = true;
    try { fs.unlink(folder + '/' + name); } finally { pageWriting = false; }
    if (byId('download-saved').dataset.name === name) byId('download-saved').hidden = true;
    keepFolder();
    say(name + ' deleted.');
  }

  // ---- Copies in ----

  // The name a copied-in file gets: an existing pilot of that name (in any case) keeps its own.
  function folderNameFor(name) {
    var lower = name.toLowerCase();
    var names = folderFiles();
    for (var i = 0; i < names.length; ++i) {
      if (names[i].toLowerCase() === lower) return names[i];
    }
    return name;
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
      var name = file.name;
      if (!isPilotName(name) || name === '.plt' || /[\/\\\0]/.test(name)) {
        refused.push(name + ' is not a pilot file (.PLT).');
        return next();
      }
      if (file.size < PILOT_RECORD_SIZE) {
        refused.push(name + ' is too short for a pilot file.');
        return next();
      }
      file.arrayBuffer().then(function(buffer) {
        var target = folderNameFor(name);
        if (exists(target) && !confirm('Replace ' + target + ' in the pilot folder?')) {
          refused.push(target + ' kept as it was.');
          return next();
        }
        pageWriting = true;
        try {
          fs.writeFile(folder + '/' + target, new Uint8Array(buffer));
          added.push(target);
        } catch (e) {
          refused.push(name + ' could not be copied in.');
        } finally {
          pageWriting = false;
        }
        next();
      }, function() {
        refused.push(name + ' could not be read.');
        next();
      });
    };
    if (!fs) {
      say('The pilot folder is not open yet.');
      return;
    }
    next();
  }

  var picker = byId('open-files');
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
    say(name + ' saved in this browser.');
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
