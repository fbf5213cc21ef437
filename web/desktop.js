// The page's desktop: what the web ports stand on where a desktop program has its system, a
// JavaScript library linked into each window program (--js-library), so every run has a
// desktop of its own.
//
// The desktop is the element the page hands over (the options' desktop, web/program.js); its
// top-left corner is the screen's origin, and its size in screen pixels is its layout size, however
// the page scales it to fit (a phone's width): pointer movement is taken back to screen
// pixels, fractions carried, so a drag moves the pointer by exactly its length on the screen.
// The system pointer lies on it, and since a page cannot move the user's pointer, the program's
// pointer is an arrow drawn over the screen; the user's pointer movement over the screen (a
// mouse, a pen or a finger's drag) moves it by as much, as moving the mouse does on a desktop.
// A mouse's click takes Pointer Lock, after which the arrow is the only pointer. ESC pressed
// anywhere on the page is kept until the program asks, as a desktop keeps a key's state; with the
// lock held the browser keeps that ESC for itself and only ends the lock, and that end is the ESC.
// When the program ends, its windows and its pointer leave the screen.
mergeInto(LibraryManager.library, {
  $desktop: {
    screen: null,
    arrow: null,
    arrowSide: 32, // the drawn arrow's box: the cursor size the programs see
    x: 0,
    y: 0,
    carryX: 0, // the fractions of a screen pixel moved and not yet applied
    carryY: 0,
    last: null, // the user's pointer over the screen when not locked, page coordinates
    escapeDown: false,
    escapePressed: false,
    locked: false,
    lockAsked: false, // a lock asked for whose change event has not come yet
    listeners: [],
  },
  // A value given as text is code to the library mechanism: the path is a string within it.
  $desktopArrowPath: "'M1 1 L1 23 L7 17 L11 27 L15 25 L11 16 L19 16 Z'",

  $desktopListen__deps: ["$desktop"],
  $desktopListen: function (target, type, handler) {
    target.addEventListener(type, handler);
    desktop.listeners.push([target, type, handler]);
  },

  // Page pixels per screen pixel: less than 1 where the page shows the screen scaled down.
  $desktopScale__deps: ["$desktop"],
  $desktopScale: function () {
    var screen = desktop.screen;
    return screen.offsetWidth ? screen.getBoundingClientRect().width / screen.offsetWidth : 1;
  },

  // Puts the pointer at (x, y), kept on the screen as a desktop keeps it.
  $desktopPlace__deps: ["$desktop", "$desktopStart"],
  $desktopPlace: function (x, y) {
    var screen = desktopStart();
    if (!screen) {
      return;
    }
    desktop.x = Math.max(0, Math.min(screen.clientWidth - 1, x));
    desktop.y = Math.max(0, Math.min(screen.clientHeight - 1, y));
    desktop.arrow.style.transform = "translate(" + desktop.x + "px," + desktop.y + "px)";
  },

  // Moves the pointer by page pixels (dx, dy), in screen pixels.
  $desktopMoveBy__deps: ["$desktop", "$desktopPlace", "$desktopScale"],
  $desktopMoveBy: function (dx, dy) {
    var scale = desktopScale();
    desktop.carryX += dx / scale;
    desktop.carryY += dy / scale;
    var x = Math.round(desktop.carryX);
    var y = Math.round(desktop.carryY);
    desktop.carryX -= x;
    desktop.carryY -= y;
    if (x || y) {
      desktopPlace(desktop.x + x, desktop.y + y);
    }
  },

  $desktopMoved__deps: ["$desktop", "$desktopMoveBy"],
  $desktopMoved: function (event) {
    if (document.pointerLockElement === desktop.screen) {
      desktopMoveBy(event.movementX, event.movementY);
      return;
    }
    if (desktop.last) {
      desktopMoveBy(event.clientX - desktop.last.x, event.clientY - desktop.last.y);
    }
    desktop.last = {x: event.clientX, y: event.clientY};
  },

  $desktopKey__deps: ["$desktop"],
  $desktopKey: function (event, down) {
    if (event.key === "Escape") {
      desktop.escapeDown = down;
      desktop.escapePressed = desktop.escapePressed || down;
    }
  },

  // The lock ends on ESC, whose key events the browser keeps, or when the page loses the focus,
  // whose blur may come just after: an end that leaves the page with the focus a moment later
  // was ESC. The change events come after the state they report (a busy browser's lock may
  // already have come and gone when the first is handled), so an end is any change that finds
  // no lock while one was held or asked for, not only one that follows a change to locked.
  $desktopLockChanged__deps: ["$desktop"],
  $desktopLockChanged: function () {
    var locked = document.pointerLockElement === desktop.screen;
    if ((desktop.locked || desktop.lockAsked) && !locked) {
      setTimeout(function () {
        desktop.escapePressed = desktop.escapePressed || document.hasFocus();
      }, 100);
    }
    desktop.locked = locked;
    desktop.lockAsked = false;
  },

  // The screen, set up on first use; null when the page gave none.
  $desktopStart__deps: ["$desktop", "$desktopArrowPath", "$desktopListen", "$desktopMoved",
                        "$desktopKey", "$desktopLockChanged", "$desktopStop"],
  $desktopStart__postset: "addOnExit(function () { desktopStop(); });",
  $desktopStart: function () {
    if (desktop.screen || !Module["desktop"]) {
      return desktop.screen;
    }
    var screen = Module["desktop"];
    desktop.screen = screen;
    var svg = "http://www.w3.org/2000/svg";
    var arrow = document.createElementNS(svg, "svg");
    arrow.setAttribute("class", "desktop-pointer");
    arrow.setAttribute("width", desktop.arrowSide);
    arrow.setAttribute("height", desktop.arrowSide);
    arrow.setAttribute("aria-hidden", "true");
    var path = document.createElementNS(svg, "path");
    path.setAttribute("d", desktopArrowPath);
    arrow.appendChild(path);
    screen.appendChild(arrow);
    desktop.arrow = arrow;
    desktopListen(document, "keydown", function (event) { desktopKey(event, true); });
    desktopListen(document, "keyup", function (event) { desktopKey(event, false); });
    desktopListen(window, "blur", function () { desktop.escapeDown = false; });
    desktopListen(document, "pointerlockchange", desktopLockChanged);
    desktopListen(document, "pointerlockerror", function () { desktop.lockAsked = false; });
    function track(event) {
      desktop.last = {x: event.clientX, y: event.clientY};
    }
    function untrack() {
      desktop.last = null;
    }
    desktopListen(screen, "pointerenter", track);
    desktopListen(screen, "pointerdown", track);
    desktopListen(screen, "pointermove", desktopMoved);
    desktopListen(screen, "pointerleave", untrack);
    desktopListen(screen, "pointercancel", untrack);
    desktopListen(screen, "pointerup", function (event) {
      if (event.pointerType !== "mouse") {
        untrack(); // a finger or a pen lifted: its next touch starts a new drag
      }
    });
    desktopListen(screen, "click", function (event) {
      if (event.target.closest("button") || document.pointerLockElement === screen ||
          (event.pointerType && event.pointerType !== "mouse")) {
        return;
      }
      // Refused without a user's gesture or in some headless browsers: the arrow works unlocked.
      desktop.lockAsked = true;
      var request = screen.requestPointerLock();
      if (request && request.catch) {
        request.catch(function () {});
      }
    });
    return screen;
  },

  $desktopStop__deps: ["$desktop"],
  $desktopStop: function () {
    desktop.listeners.forEach(function (entry) {
      entry[0].removeEventListener(entry[1], entry[2]);
    });
    desktop.listeners = [];
    if (desktop.screen) {
      if (document.pointerLockElement === desktop.screen) {
        document.exitPointerLock();
      }
      desktop.screen.replaceChildren();
    }
  },

  // What the desktop ports call (needlefield/desktop_web.cpp, fbw/window_web.js).
  desktop_arrow_side__deps: ["$desktop"],
  desktop_arrow_side: function () {
    return desktop.arrowSide;
  },
  desktop_place__deps: ["$desktopPlace"],
  desktop_place: function (x, y) {
    desktopPlace(x, y);
  },
  desktop_pointer_x__deps: ["$desktop"],
  desktop_pointer_x: function () {
    return desktop.x;
  },
  desktop_pointer_y__deps: ["$desktop"],
  desktop_pointer_y: function () {
    return desktop.y;
  },
  // The ESC key down now or pressed since the previous question.
  desktop_take_escape__deps: ["$desktop", "$desktopStart"],
  desktop_take_escape: function () {
    desktopStart();
    var pressed = desktop.escapeDown || desktop.escapePressed;
    desktop.escapePressed = false;
    return pressed ? 1 : 0;
  },
});
