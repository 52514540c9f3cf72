// The page around the program (index.html): the canvas and its events, the waits, the switches
// and the program's console lines; folder.js adds the pilot folder. Runs before the program
// (--pre-js) and gives library.js its object, Module.talmoPage.
(function() {
  'use strict';

  var FRAME_WIDTH = 640;
  var FRAME_HEIGHT = 480;
  var CONSOLE_LINES = 200;
  // Switches for the next start travel in this tab's session storage, never in the address:
  // a link cannot make the program change files.
  var SWITCHES_KEY = 'talmeron-switches';
  // A touch held this long without moving is the other button.
  var LONG_PRESS_MS = 500;
  var TOUCH_SLOP_PX = 12;
  // The smallest scale the screen is ever given (a tiny window still shows something).
  var SMALLEST_SCALE = 0.25;
  var SCREEN_MARGIN_PX = 8;
  // The keys field holds this one character, so that a soft keyboard's Backspace has something
  // to take away (an empty field sends no input event for it).
  var KEEP = ' ';
  var SERVICE_WORKER_DELAY_MS = 3000;

  var page = {};
  Module.talmoPage = page;

  function byId(id) { return document.getElementById(id); }
  var canvas = byId('screen');
  var context = canvas.getContext('2d');
  var statusLine = byId('status');
  var keysField = byId('keys-field');

  var running = true;      // the program has not ended
  var failed = false;      // it cannot run here at all: nothing offers to try again
  var screenOpen = false;
  var keysWanted = false;  // an entry line or a question waits for keys
  var lastTouch = false;   // the last press on the screen was a finger's

  function say(text) { statusLine.textContent = text; }
  page.say = say;

  // The program cannot run in this browser: one line says why, and no button offers to try.
  function cannotRun(text) {
    failed = true;
    running = false;
    document.body.classList.add('failed');
    var line = document.createElement('p');
    line.className = 'fatal';
    line.id = 'fatal';
    line.textContent = text;
    document.body.insertBefore(line, document.body.firstChild);
    ['app', 'help', 'storage-note', 'ended', 'folder'].forEach(function(id) { byId(id).hidden = true; });
  }
  page.cannotRun = cannotRun;

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    cannotRun('TALMERON cannot run in this browser: it needs WebAssembly, which is missing or ' +
              'switched off here.');
  }

  // ---- Start: the switches and the console ----

  Module.arguments = (function() {
    var line = '';
    try {
      line = sessionStorage.getItem(SWITCHES_KEY) || '';
      sessionStorage.removeItem(SWITCHES_KEY);
    } catch (e) { /* no storage: no switches */ }
    byId('switch-line').value = line;
    return line.split(/\s+/).filter(function(word) { return word.length > 0; });
  })();

  var consoleLines = [];
  function consoleLine(text) {
    consoleLines.push(text);
    if (consoleLines.length > CONSOLE_LINES) consoleLines.shift();
    var pane = byId('console');
    pane.textContent = consoleLines.join('\n');
    pane.scrollTop = pane.scrollHeight;
  }
  Module.print = consoleLine;
  Module.printErr = consoleLine;

  function ended() {
    running = false;
    screenOpen = false;
    canvas.classList.add('closed');
    canvas.style.cursor = '';
    if (!failed) byId('ended').hidden = false;
  }
  Module.onExit = ended;
  Module.onAbort = function(what) {
    ended();
    if (!failed) say('TALMERON stopped: ' + what);
  };
  // The build catches no C++ exceptions (they would cost a third more code): one that is thrown
  // ends up here, and the page says that the program stopped rather than look frozen.
  window.addEventListener('error', function(event) {
    if (!running) return;
    ended();
    say('TALMERON stopped: ' + event.message);
  });

  function startAgain(switchLine) {
    try { sessionStorage.setItem(SWITCHES_KEY, switchLine); } catch (e) { /* starts without */ }
    location.reload();
  }
  page.startAgain = startAgain;
  byId('start-again').addEventListener('click', function() { startAgain(''); });
  byId('restart').addEventListener('click', function() { startAgain(byId('switch-line').value); });

  // ---- The screen ----

  // The largest whole scale that fits the visible area ("integer"), or the largest size at all
  // ("fit", --scale fit), with the controls above the screen or beside it, whichever leaves it
  // larger; below 1, whatever fits.
  var fitAnySize = false;
  function scaleFor(width, height) {
    var scale = Math.min(width / FRAME_WIDTH, height / FRAME_HEIGHT);
    if (!fitAnySize && scale >= 1) scale = Math.floor(scale);
    return Math.max(scale, SMALLEST_SCALE);
  }
  function fitCanvas() {
    var view = window.visualViewport;
    var width = Math.min(document.documentElement.clientWidth || window.innerWidth, window.innerWidth);
    var height = window.innerHeight;
    if (view) {
      width = Math.min(width, view.width);
      height = view.height;
    }
    var controls = byId('controls');
    var body = document.body;
    body.classList.remove('beside');
    var below = scaleFor(width - 2 * SCREEN_MARGIN_PX, height - controls.offsetHeight - SCREEN_MARGIN_PX);
    body.classList.add('beside');
    var beside = scaleFor(width - controls.offsetWidth - 2 * SCREEN_MARGIN_PX, height - 2 * SCREEN_MARGIN_PX);
    var scale = below;
    if (beside > below) scale = beside;
    else body.classList.remove('beside');
    canvas.style.width = Math.floor(FRAME_WIDTH * scale) + 'px';
    canvas.style.height = Math.floor(FRAME_HEIGHT * scale) + 'px';
  }
  window.addEventListener('resize', fitCanvas);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fitCanvas);
  // The controls change size with what they say and offer.
  if (typeof ResizeObserver === 'function') new ResizeObserver(fitCanvas).observe(byId('controls'));
  fitCanvas();
  page.fitCanvas = fitCanvas;
  // A start again begins at the screen, not where the page was scrolled to.
  try { history.scrollRestoration = 'manual'; } catch (e) { /* scrolls back as it likes */ }
  page.setFit = function(fit) {
    fitAnySize = fit;
    fitCanvas();
  };

  page.openScreen = function() {
    if (!context) return false;
    screenOpen = true;
    canvas.classList.remove('closed');
    // Keys go to the program, unless the user is busy in a field of the page.
    var active = document.activeElement;
    if (!active || active === document.body) canvas.focus({ preventScroll: true });
    return true;
  };
  page.closeScreen = function() {
    screenOpen = false;
    canvas.classList.add('closed');
    canvas.style.cursor = '';
    page.wantKeys(false);
  };
  page.present = function(heap, rgba, firstRow, rows) {
    var start = rgba + firstRow * FRAME_WIDTH * 4;
    var pixels = new Uint8ClampedArray(heap.buffer, start, rows * FRAME_WIDTH * 4);
    context.putImageData(new ImageData(pixels, FRAME_WIDTH, rows), 0, firstRow);
  };
  page.setCursor = function(visible) {
    canvas.style.cursor = visible ? 'default' : 'none';
  };
  page.setTitle = function(title) { document.title = title; };

  // What the message panel says, for screen readers.
  var panelText = byId('panel-text');
  page.announce = function(text) { panelText.textContent = text; };

  // ---- Waiting: the program sleeps until an event or its time is up ----

  var resume = null;
  var timer = 0;
  function wake() {
    if (!resume) return;
    var go = resume;
    resume = null;
    clearTimeout(timer);
    go();
  }
  page.waitForEvent = function(timeoutMs, go) {
    resume = go;
    timer = setTimeout(wake, timeoutMs);
  };
  // An event ends the wait as soon as its handler is done.
  function eventCame() {
    if (resume) Promise.resolve().then(wake);
  }

  // ---- Keys ----

  // One key to the program; true when it has a code for it.
  function sendKey(name, ctrl, alt, meta, shift) {
    if (!running || !screenOpen) return false;
    stringToUTF8(name, Module._talmo_web_key_name(), 32);
    if (!Module._talmo_web_on_key(ctrl ? 1 : 0, alt ? 1 : 0, meta ? 1 : 0, shift ? 1 : 0)) return false;
    eventCame();
    return true;
  }

  // Ctrl+M leaves the screen for the page's controls (the program has Enter for its code).
  function focusControls() {
    var first = document.querySelector('#controls button:not([hidden]):not(:disabled)');
    if (first) first.focus();
  }
  function isLeaveKey(event) {
    return event.ctrlKey && !event.altKey && !event.metaKey && (event.key === 'm' || event.key === 'M');
  }

  canvas.addEventListener('keydown', function(event) {
    if (!running) return;
    if (isLeaveKey(event)) {
      event.preventDefault();
      focusControls();
      return;
    }
    if (sendKey(event.key, event.ctrlKey, event.altKey, event.metaKey, event.shiftKey)) event.preventDefault();
  });

  // The keys field: a device's keyboard types into it (keydown 229, then `input`); a real
  // keyboard's keys are taken from their keydown as on the canvas.
  function resetKeysField() {
    keysField.value = KEEP;
    try { keysField.setSelectionRange(KEEP.length, KEEP.length); } catch (e) { /* not shown */ }
  }
  resetKeysField();
  keysField.addEventListener('keydown', function(event) {
    if (!running || event.isComposing || event.keyCode === 229) return;
    if (isLeaveKey(event)) {
      event.preventDefault();
      focusControls();
      return;
    }
    if (sendKey(event.key, event.ctrlKey, event.altKey, event.metaKey, event.shiftKey)) event.preventDefault();
  });
  keysField.addEventListener('input', function(event) {
    if (event.isComposing) return;
    var value = keysField.value;
    if (value.indexOf(KEEP) !== 0) {
      sendKey('Backspace', false, false, false);
    } else {
      Array.from(value.substring(KEEP.length)).forEach(function(c) { sendKey(c, false, false, false); });
    }
    resetKeysField();
  });
  keysField.addEventListener('compositionend', function() {
    var value = keysField.value;
    if (value.indexOf(KEEP) === 0) {
      Array.from(value.substring(KEEP.length)).forEach(function(c) { sendKey(c, false, false, false); });
    }
    resetKeysField();
  });

  function focusKeysField() {
    resetKeysField();
    keysField.focus({ preventScroll: true });
  }
  // While an entry line or a question waits, a finger's user gets the device's keyboard.
  page.wantKeys = function(wanted) {
    keysWanted = wanted;
    if (wanted && lastTouch) focusKeysField();
    if (!wanted && document.activeElement === keysField) canvas.focus({ preventScroll: true });
  };

  // The buttons beside the screen: they keep the focus where it is (and a soft keyboard up).
  Array.prototype.forEach.call(document.querySelectorAll('#keys button'), function(b) {
    b.addEventListener('pointerdown', function(event) { event.preventDefault(); });
    b.addEventListener('click', function() { sendKey(b.dataset.key, false, false, false); });
  });

  // ---- The pointer ----

  function pointerArgs(x, y) {
    var box = canvas.getBoundingClientRect();
    return [x - box.left, y - box.top, box.width, box.height];
  }
  function sendMove(x, y) {
    var a = pointerArgs(x, y);
    Module._talmo_web_on_move(a[0], a[1], a[2], a[3]);
    eventCame();
  }
  function sendButton(x, y, button, down) {
    var a = pointerArgs(x, y);
    Module._talmo_web_on_button(a[0], a[1], a[2], a[3], button, down ? 1 : 0);
    eventCame();
  }
  function takeFocus() {
    if (keysWanted && lastTouch) focusKeysField();
    else canvas.focus({ preventScroll: true });
  }

  // A finger: a tap is the left button, a long press the right one. Which one is known only
  // when the finger moves, lifts, or has stayed long enough.
  var touch = null;
  function touchDecided(button) {
    clearTimeout(touch.timer);
    touch.button = button;
    sendButton(touch.x, touch.y, button, true);
  }
  function touchDown(event) {
    lastTouch = true;
    canvas.setPointerCapture(event.pointerId);
    takeFocus();
    if (touch) return;
    touch = { id: event.pointerId, x: event.clientX, y: event.clientY, button: -1, timer: 0 };
    sendMove(touch.x, touch.y);
    touch.timer = setTimeout(function() { if (touch && touch.button < 0) touchDecided(2); }, LONG_PRESS_MS);
  }
  function touchMove(event) {
    if (!touch || event.pointerId !== touch.id) return;
    var far = Math.abs(event.clientX - touch.x) > TOUCH_SLOP_PX || Math.abs(event.clientY - touch.y) > TOUCH_SLOP_PX;
    if (touch.button < 0 && far) touchDecided(0);
    if (touch.button >= 0) {
      touch.x = event.clientX;
      touch.y = event.clientY;
      sendMove(touch.x, touch.y);
    }
  }
  function touchUp(event, cancelled) {
    if (!touch || event.pointerId !== touch.id) return;
    if (touch.button < 0 && !cancelled) touchDecided(0);
    // The backend latches the press: the program sees it even though the release follows.
    if (touch.button >= 0) sendButton(touch.x, touch.y, touch.button, false);
    clearTimeout(touch.timer);
    touch = null;
  }

  canvas.addEventListener('pointermove', function(event) {
    if (!running) return;
    if (event.pointerType === 'touch') {
      touchMove(event);
      return;
    }
    sendMove(event.clientX, event.clientY);
  });
  canvas.addEventListener('pointerdown', function(event) {
    if (!running) return;
    event.preventDefault();
    if (event.pointerType === 'touch') {
      touchDown(event);
      return;
    }
    lastTouch = false;
    takeFocus();
    canvas.setPointerCapture(event.pointerId);
    sendButton(event.clientX, event.clientY, event.button, true);
  });
  function pointerEnd(event, cancelled) {
    if (!running) return;
    if (event.pointerType === 'touch') {
      touchUp(event, cancelled);
      return;
    }
    event.preventDefault();
    sendButton(event.clientX, event.clientY, event.button, false);
  }
  canvas.addEventListener('pointerup', function(event) { pointerEnd(event, false); });
  canvas.addEventListener('pointercancel', function(event) { pointerEnd(event, true); });
  canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
  // The middle button neither scrolls nor pastes here.
  canvas.addEventListener('mousedown', function(event) { if (event.button === 1) event.preventDefault(); });
  canvas.addEventListener('auxclick', function(event) { event.preventDefault(); });
  // The wheel scrolls the chooser, not the page, while the pointer is on the screen.
  canvas.addEventListener('wheel', function(event) {
    if (!running) return;
    event.preventDefault();
    Module._talmo_web_on_wheel(event.deltaY, event.deltaMode);
    eventCame();
  }, { passive: false });
  window.addEventListener('blur', function() {
    if (!running) return;
    Module._talmo_web_on_focus_lost();
    eventCame();
  });

  // ---- Offline: the page's files are kept by its service worker after the first visit ----

  try {
    if (!failed && navigator.serviceWorker && location.protocol !== 'file:') {
      // Once the page has started: the worker fetches every file again to keep it, and the
      // title picture should not wait for that.
      window.addEventListener('load', function() {
        setTimeout(function() {
          navigator.serviceWorker.register('sw.js').catch(function() { /* online only */ });
        }, SERVICE_WORKER_DELAY_MS);
      });
    }
  } catch (e) { /* the browser keeps nothing for this page: online only */ }
})();
