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

  var page = {};
  Module.talmoPage = page;

  function byId(id) { return document.getElementById(id); }
  var canvas = byId('screen');
  var context = canvas.getContext('2d');
  var statusLine = byId('status');

  var running = true;      // the program has not ended
  var screenOpen = false;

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

  function say(text) { statusLine.textContent = text; }
  page.say = say;

  function ended() {
    running = false;
    screenOpen = false;
    canvas.classList.add('closed');
    canvas.style.cursor = '';
    byId('ended').hidden = false;
  }
  Module.onExit = ended;
  Module.onAbort = function(what) {
    ended();
    say('TALMERON stopped: ' + what);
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
  byId('start-again').addEventListener('click', function() { startAgain(''); });
  byId('restart').addEventListener('click', function() { startAgain(byId('switch-line').value); });

  // ---- The screen ----

  // The largest whole scale that fits beside the toolbar and the help ("integer"), or the
  // largest size at all ("fit", --scale fit); below 1, whatever the width allows.
  var fitAnySize = false;
  function fitCanvas() {
    var spareHeight = window.innerHeight - 140;
    var scale = Math.min(window.innerWidth / FRAME_WIDTH, spareHeight / FRAME_HEIGHT);
    if (!fitAnySize) scale = Math.floor(scale);
    if (scale < 1) scale = Math.min(1, window.innerWidth / FRAME_WIDTH);
    canvas.style.width = Math.floor(FRAME_WIDTH * scale) + 'px';
    canvas.style.height = Math.floor(FRAME_HEIGHT * scale) + 'px';
  }
  window.addEventListener('resize', fitCanvas);
  fitCanvas();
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

  // ---- Input ----

  function pointerArgs(event) {
    var box = canvas.getBoundingClientRect();
    return [event.clientX - box.left, event.clientY - box.top, box.width, box.height];
  }
  canvas.addEventListener('pointermove', function(event) {
    if (!running) return;
    var a = pointerArgs(event);
    Module._talmo_web_on_move(a[0], a[1], a[2], a[3]);
    eventCame();
  });
  function button(event, down) {
    if (!running) return;
    event.preventDefault();
    if (down) {
      canvas.focus({ preventScroll: true });
      canvas.setPointerCapture(event.pointerId);
    }
    var a = pointerArgs(event);
    Module._talmo_web_on_button(a[0], a[1], a[2], a[3], event.button, down ? 1 : 0);
    eventCame();
  }
  canvas.addEventListener('pointerdown', function(event) { button(event, true); });
  canvas.addEventListener('pointerup', function(event) { button(event, false); });
  canvas.addEventListener('pointercancel', function(event) { button(event, false); });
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

  document.addEventListener('keydown', function(event) {
    if (!running || !screenOpen) return;
    var target = event.target;
    if (target && (target.tagName === 'INPUT' || target.tagName === 'TEXTAREA')) return;
    stringToUTF8(event.key, Module._talmo_web_key_name(), 32);
    if (Module._talmo_web_on_key(event.ctrlKey ? 1 : 0, event.altKey ? 1 : 0, event.metaKey ? 1 : 0,
                                 event.shiftKey ? 1 : 0)) {
      event.preventDefault();
      eventCame();
    }
  });
})();
