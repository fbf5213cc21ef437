// The page's side of the web window (window_web.cpp), a JavaScript library linked with it: the
// window is a frame of page elements on the page's desktop (web/desktop.js), a title bar with
// the caption and a close button above a canvas exactly as large as the framebuffer, shown one
// pixel for one (or scaled as the page scales the desktop).
mergeInto(LibraryManager.library, {
  $fbwWeb: null, // the window once it is built: its elements and the canvas's context

  // Builds the window on the desktop; 0 when the page gave no desktop. A click on the close
  // button ends the program with status 0; the canvas's pointer and keys go to the hook.
  fbw_web_create__deps: ["$fbwWeb", "$desktopStart"],
  fbw_web_create: function (caption, left, top, width, height) {
    var screen = desktopStart();
    if (!screen) {
      return 0;
    }
    var frame = document.createElement("div");
    frame.className = "fbw-window";
    frame.style.left = left + "px";
    frame.style.top = top + "px";
    var bar = document.createElement("div");
    bar.className = "fbw-title";
    var text = document.createElement("span");
    text.className = "fbw-caption";
    text.textContent = UTF8ToString(caption);
    var close = document.createElement("button");
    close.className = "fbw-close";
    close.title = "Close";
    close.setAttribute("aria-label", "Close the window");
    close.textContent = "\u00d7";
    bar.append(text, close);
    var canvas = document.createElement("canvas");
    canvas.id = "framebuffer";
    canvas.width = width;
    canvas.height = height;
    canvas.tabIndex = 0;
    canvas.setAttribute("role", "img");
    canvas.setAttribute("aria-label", "the window's picture");
    frame.append(bar, canvas);
    screen.insertBefore(frame, screen.firstChild);
    fbwWeb = {
      frame: frame,
      caption: text,
      canvas: canvas,
      context: canvas.getContext("2d"),
      presents: 0,
    };
    // A JavaScript exception ends the run of the program: ExitStatus is how exit says so.
    function deliver(call) {
      try {
        call();
      } catch (e) {
        if (!(e instanceof ExitStatus)) {
          throw e;
        }
      }
    }
    close.addEventListener("click", function () {
      deliver(function () { _FbwWebClosed(); });
    });
    // The event's point in the framebuffer's pixels, however the page scales the canvas.
    function client(event) {
      var box = canvas.getBoundingClientRect();
      var x = Math.floor((event.clientX - box.left) * canvas.width / box.width) & 0xFFFF;
      var y = Math.floor((event.clientY - box.top) * canvas.height / box.height) & 0xFFFF;
      return y << 16 | x;
    }
    // The page's events by their number in window_web.cpp's webMessages.
    ["mousemove", "mousedown", "mouseup"].forEach(function (type, kind) {
      canvas.addEventListener(type, function (event) {
        deliver(function () { _FbwWebMessage(kind, 0, client(event)); });
      });
    });
    canvas.addEventListener("keydown", function (event) {
      deliver(function () { _FbwWebMessage(3, event.keyCode, 1); });
    });
    canvas.addEventListener("keyup", function (event) {
      deliver(function () { _FbwWebMessage(4, event.keyCode, 1); });
    });
    return 1;
  },

  // Shows width x height canvas pixels (red, green, blue, alpha bytes) straight from the
  // program's memory: a view of it, no copy in between.
  fbw_web_paint__deps: ["$fbwWeb"],
  fbw_web_paint: function (pixels, width, height) {
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    fbwWeb.context.putImageData(new ImageData(bytes, width, height), 0, 0);
  },

  // A frame is shown: its number and the cursor it used, to the page's onFrame.
  fbw_web_announce__deps: ["$fbwWeb"],
  fbw_web_announce: function (cursorX, cursorY) {
    fbwWeb.presents += 1;
    if (Module["onFrame"]) {
      Module["onFrame"]({frame: fbwWeb.presents, cursor: {x: cursorX, y: cursorY}});
    }
  },

  fbw_web_set_caption__deps: ["$fbwWeb"],
  fbw_web_set_caption: function (caption) {
    fbwWeb.caption.textContent = UTF8ToString(caption);
  },

  // The desktop's pointer in the canvas's coordinates.
  fbw_web_cursor_x__deps: ["$fbwWeb", "$desktop", "$desktopScale"],
  fbw_web_cursor_x: function () {
    var box = fbwWeb.canvas.getBoundingClientRect();
    return desktop.x - Math.round((box.left - desktop.screen.getBoundingClientRect().left) /
                                  desktopScale());
  },
  fbw_web_cursor_y__deps: ["$fbwWeb", "$desktop", "$desktopScale"],
  fbw_web_cursor_y: function () {
    var box = fbwWeb.canvas.getBoundingClientRect();
    return desktop.y - Math.round((box.top - desktop.screen.getBoundingClientRect().top) /
                                  desktopScale());
  },
});
