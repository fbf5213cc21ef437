// The page's desktop: what the web ports stand on where a desktop program has its system. It
// is compiled into each program (--pre-js), so every run has a desktop of its own.
//
// The screen is an element the page hands over (Module.screen); its top-left corner is the
// screen's origin. The system pointer lies on it, and since a page cannot move the user's
// pointer, the program's pointer is an arrow drawn over the screen; the user's pointer movement
// over the screen moves it by as much, as moving the mouse does on a desktop. A click takes
// Pointer Lock, after which the arrow is the only pointer. ESC pressed anywhere on the page is
// kept until the program asks, as a desktop keeps a key's state; with the lock held the browser
// keeps that ESC for itself and only ends the lock, and that end is the ESC. When the program
// ends, its windows and its pointer leave the screen.
var desktop = {
  screen: null,
  arrow: null,
  arrowSide: 32, // the drawn arrow's box: the cursor size the programs see
  x: 0,
  y: 0,
  last: null, // the user's pointer over the screen when not locked, page coordinates
  escapeDown: false,
  escapePressed: false,
  locked: false,
  listeners: [],
};

var desktopArrowPath = "M1 1 L1 23 L7 17 L11 27 L15 25 L11 16 L19 16 Z";

function desktopListen(target, type, handler) {
  target.addEventListener(type, handler);
  desktop.listeners.push([target, type, handler]);
}

// Puts the pointer at (x, y), kept on the screen as a desktop keeps it.
function desktopPlace(x, y) {
  var screen = desktopStart();
  if (!screen) {
    return;
  }
  desktop.x = Math.max(0, Math.min(screen.clientWidth - 1, x));
  desktop.y = Math.max(0, Math.min(screen.clientHeight - 1, y));
  desktop.arrow.style.transform = "translate(" + desktop.x + "px," + desktop.y + "px)";
}

function desktopMoved(event) {
  if (document.pointerLockElement === desktop.screen) {
    desktopPlace(desktop.x + event.movementX, desktop.y + event.movementY);
    return;
  }
  if (desktop.last) {
    desktopPlace(desktop.x + Math.round(event.clientX - desktop.last.x),
                 desktop.y + Math.round(event.clientY - desktop.last.y));
  }
  desktop.last = {x: event.clientX, y: event.clientY};
}

function desktopKey(event, down) {
  if (event.key === "Escape") {
    desktop.escapeDown = down;
    desktop.escapePressed = desktop.escapePressed || down;
  }
}

// The lock ends on ESC, whose key events the browser keeps, or when the page loses the focus,
// whose blur may come just after: an end that leaves the page with the focus a moment later
// was ESC.
function desktopLockChanged() {
  var locked = document.pointerLockElement === desktop.screen;
  if (desktop.locked && !locked) {
    setTimeout(function () {
      desktop.escapePressed = desktop.escapePressed || document.hasFocus();
    }, 100);
  }
  desktop.locked = locked;
}

// The screen, set up on first use; null when the page gave none.
function desktopStart() {
  if (desktop.screen || !Module["screen"]) {
    return desktop.screen;
  }
  var screen = Module["screen"];
  desktop.screen = screen;
  var svg = "http://www.w3.org/2000/svg";
  var arrow = document.createElementNS(svg, "svg");
  arrow.setAttribute("class", "desktop-pointer");
  arrow.setAttribute("width", desktop.arrowSide);
  arrow.setAttribute("height", desktop.arrowSide);
  var path = document.createElementNS(svg, "path");
  path.setAttribute("d", desktopArrowPath);
  arrow.appendChild(path);
  screen.appendChild(arrow);
  desktop.arrow = arrow;
  desktopListen(document, "keydown", function (event) { desktopKey(event, true); });
  desktopListen(document, "keyup", function (event) { desktopKey(event, false); });
  desktopListen(window, "blur", function () { desktop.escapeDown = false; });
  desktopListen(document, "pointerlockchange", desktopLockChanged);
  desktopListen(screen, "pointerenter", function (event) {
    desktop.last = {x: event.clientX, y: event.clientY};
  });
  desktopListen(screen, "pointermove", desktopMoved);
  desktopListen(screen, "pointerleave", function () { desktop.last = null; });
  desktopListen(screen, "click", function (event) {
    if (event.target.closest("button") || document.pointerLockElement === screen) {
      return;
    }
    // Refused without a user's gesture or in some headless browsers: the arrow works unlocked.
    var request = screen.requestPointerLock();
    if (request && request.catch) {
      request.catch(function () {});
    }
  });
  return screen;
}

function desktopStop() {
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
}

// The ESC key down now or pressed since the previous question.
function desktopTakeEscape() {
  var pressed = desktop.escapeDown || desktop.escapePressed;
  desktop.escapePressed = false;
  return pressed;
}

var desktopPageExit = Module["onExit"];
Module["onExit"] = function (status) {
  desktopStop();
  if (desktopPageExit) {
    desktopPageExit(status);
  }
};
