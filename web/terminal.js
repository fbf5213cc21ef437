// The page's terminal: what a console program's web port stands on where the Linux build has
// its terminal, a JavaScript library linked into the program (--js-library), so every run has a
// terminal of its own: an xterm.js terminal (the site's xterm.js, loaded by the page) of 80
// columns and 30 rows in the element the page hands over (the options' terminal,
// web/program.js), made as the program opens its console.
//
// The program writes bytes (Module.terminalWrite), gathered and handed to the terminal when
// the program gives the page its turn, at most every 40 ms; the bytes the terminal's keys send wait in
// Module.terminalKeys until the program takes them, and each delivery wakes the program's
// threads (Module.wakeThreads, where the program has them): both between this library and the
// program's console port only. The element keeps its terminal (element.terminal) for whoever
// reads the screen; when the program ends, the picture stays, the terminal takes no more keys
// and lets the keyboard go (Tab moves on through the page again).
mergeInto(LibraryManager.library, {
  // Makes the terminal; the console port calls it as it opens the console.
  terminal_web_open: function () {
    var terminalSize = {cols: 80, rows: 30};
    Module["terminalKeys"] = [];
    var screen = Module["terminal"];
    if (screen.terminal) {
      screen.terminal.dispose();
    }
    screen.replaceChildren();
    screen.classList.add("terminal-screen");
    var terminal = new Terminal({
      cols: terminalSize.cols,
      rows: terminalSize.rows,
      scrollback: 0,
      cursorBlink: false,
      fontFamily: "DejaVu Sans Mono, monospace",
      fontSize: 15,
      // The console's colours (web/console_palette.json), written in by the build.
      theme: JSON.parse('@SEVEN_TERMINAL_THEME@'),
    });
    // The terminal's keys while the program runs (set below); once it has ended, keys are the
    // page's again.
    var open = true;
    var handleKey = null;
    terminal.attachCustomKeyEventHandler(function (event) {
      return open && (!handleKey || handleKey(event));
    });
    terminal.open(screen);
    terminal.focus();
    screen.terminal = terminal;

    var written = [];
    var size = 0;
    function show() {
      var bytes = new Uint8Array(size);
      var at = 0;
      written.forEach(function (chunk) {
        bytes.set(chunk, at);
        at += chunk.length;
      });
      written = [];
      size = 0;
      terminal.write(bytes);
    }
    // The terminal draws all its changed rows each time it is given bytes: given them at most
    // this often, a busy program's picture costs the page a few drawings a second, not one per
    // frame, and a bacterium's step (every 50 ms) still shows each time.
    var showEveryMs = 40;
    var shown = 0;
    function showSoon() {
      var wait = shown + showEveryMs - performance.now();
      if (wait > 0) {
        setTimeout(function () {
          shown = performance.now();
          show();
        }, wait);
      } else {
        queueMicrotask(function () {
          shown = performance.now();
          show();
        });
      }
    }
    Module["terminalWrite"] = function (bytes) {
      if (!size) {
        showSoon();
      }
      written.push(bytes);
      size += bytes.length;
    };

    function deliver(bytes, keyWithoutBytes) {
      if (!bytes.length && !keyWithoutBytes) {
        return;
      }
      Module["terminalKeys"].push(bytes);
      if (Module["wakeThreads"]) {
        Module["wakeThreads"]();
      }
    }
    var keys = terminal.onData(function (text) {
      deliver(new TextEncoder().encode(text));
    });
    var binary = terminal.onBinary(function (text) {
      deliver(Uint8Array.from(text, function (c) { return c.charCodeAt(0) & 255; }));
    });
    // A key that sends no bytes is still a key event to a console program: a delivery of none.
    var silentKeys = ["Shift", "Control", "Alt", "CapsLock", "NumLock", "ScrollLock"];
    handleKey = function (event) {
      if (event.type === "keydown" && silentKeys.indexOf(event.key) >= 0) {
        deliver(new Uint8Array(0), true);
      }
      return true;
    };

    addOnExit(function () {
      // All the program wrote is the terminal's before the page hears of the end.
      if (size) {
        show();
      }
      open = false;
      keys.dispose();
      binary.dispose();
      terminal.options.disableStdin = true;
      terminal.blur();
    });
  },
});
