// The page around trisketch: a screen (the canvas #screen, 1280 x 1024) with a desktop the page
// draws, the list to draw, the keys, and the program's report and status.
//
// The list is an example shipped in lists/ (chosen, or ?list=NAME in the address), a file the
// user picks, or the text in the box (?text=... in the address); the program reads it as the
// file it is named on its command line. Drawing with none runs the program without one, as a
// command line without a file would; so does ?list= with no name. An address with a list runs
// it at once.
"use strict";
(function () {
  var program = document.body.dataset.program;
  var canvas = document.getElementById("screen");
  var screen = canvas.getContext("2d", {willReadFrequently: true});
  var form = document.getElementById("list");
  var example = document.getElementById("example");
  var file = document.getElementById("file");
  var text = document.getElementById("text");
  var draw = document.getElementById("draw");
  var status = document.getElementById("status");
  var ended = document.getElementById("ended");
  var output = document.getElementById("output");
  var examples = Array.prototype.map.call(example.options, function (o) { return o.value; })
    .filter(function (name) { return name; });
  var picked = null; // the bytes of the file picked, until the text is edited
  var running = false; // from the moment a run is asked for, its list fetched, to its end
  var keyPressed = false;
  var waiting = false;

  // The desktop: a background, a few windows and a task bar. Nothing of it is pure black, the
  // program's pen colour, so the drawing stands out wherever it lies.
  var windows = [
    {title: "Notes", x: 300, y: 300, width: 340, height: 230,
     lines: ["Shopping:", "  bread, milk, tea", "Call the garage at 4"]},
    {title: "Files", x: 860, y: 560, width: 380, height: 300,
     lines: ["docs/", "lists/", "triangles.txt", "notes.txt"]},
    {title: "Clock", x: 60, y: 800, width: 220, height: 140, lines: ["12:00"]},
  ];

  function drawDesktop() {
    screen.fillStyle = "#3a6e8f";
    screen.fillRect(0, 0, canvas.width, canvas.height);
    windows.forEach(function (w) {
      screen.fillStyle = "#1d2733";
      screen.fillRect(w.x - 1, w.y - 1, w.width + 2, w.height + 2);
      screen.fillStyle = "#2b3a4a";
      screen.fillRect(w.x, w.y, w.width, 26);
      screen.fillStyle = "#f4f1e8";
      screen.fillRect(w.x, w.y + 26, w.width, w.height - 26);
      screen.font = "bold 14px sans-serif";
      screen.fillStyle = "#ffffff";
      screen.fillText(w.title, w.x + 10, w.y + 18);
      screen.font = "14px sans-serif";
      screen.fillStyle = "#404040";
      w.lines.forEach(function (line, k) {
        screen.fillText(line, w.x + 12, w.y + 50 + 20 * k);
      });
    });
    screen.fillStyle = "#1f2a36";
    screen.fillRect(0, canvas.height - 36, canvas.width, 36);
    screen.fillStyle = "#d8dee6";
    screen.font = "bold 14px sans-serif";
    screen.fillText("Start", 14, canvas.height - 13);
  }

  // The repaint the program asks for: every window in the area draws itself again.
  function repaint(left, top, right, bottom) {
    screen.save();
    screen.beginPath();
    screen.rect(left, top, right - left, bottom - top);
    screen.clip();
    drawDesktop();
    screen.restore();
  }

  // A key as the console counts one: not a modifier or lock key alone, nor one typed into the
  // page's own fields.
  var notKeys = ["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock",
    "ScrollLock", "Fn", "FnLock", "OS"];
  document.addEventListener("keydown", function (event) {
    if (!running || notKeys.indexOf(event.key) >= 0 ||
        (event.target.closest && event.target.closest("input, textarea, select"))) {
      return;
    }
    keyPressed = true;
    event.preventDefault();
  });

  function show(line) {
    output.textContent += line + "\n";
  }

  // Runs the program on the list {path, bytes}, or without one (null).
  function run(list) {
    running = true;
    keyPressed = false;
    waiting = false;
    draw.disabled = true;
    ended.hidden = true;
    output.textContent = "";
    drawDesktop();
    status.textContent = "running " + program + (list ? " " + list.path : " without a list");
    window[program]({
      screen: canvas,
      arguments: list ? [list.path] : [],
      preRun: [function (module) {
        if (list && list.bytes) {
          var folder = list.path.lastIndexOf("/");
          if (folder > 0) {
            module.FS.mkdirTree(list.path.slice(0, folder));
          }
          module.FS.writeFile(list.path, list.bytes);
        }
      }],
      print: show,
      printErr: show,
      takeKey: function () {
        if (!waiting) {
          waiting = true;
          status.textContent = program + " waits for a key: press one";
        }
        var pressed = keyPressed;
        keyPressed = false;
        return pressed;
      },
      repaint: repaint,
      onExit: function (code) {
        running = false;
        draw.disabled = false;
        status.textContent = "";
        document.getElementById("end-text").textContent = program + " ended with status " + code;
        ended.hidden = false;
      },
    });
  }

  function fetchExample(name) {
    return fetch("lists/" + name + ".txt").then(function (answer) {
      return answer.arrayBuffer();
    }).then(function (buffer) {
      return new Uint8Array(buffer);
    });
  }

  // Runs the example as shipped. One run at a time: Draw is refused while the list comes.
  function runExample(name) {
    running = true;
    draw.disabled = true;
    fetchExample(name).then(function (bytes) {
      text.value = new TextDecoder().decode(bytes);
      run({path: "lists/" + name + ".txt", bytes: bytes});
    });
  }

  function textBytes() {
    return new TextEncoder().encode(text.value);
  }

  example.addEventListener("change", function () {
    if (!example.value) {
      return;
    }
    fetchExample(example.value).then(function (bytes) {
      picked = null;
      file.value = "";
      text.value = new TextDecoder().decode(bytes);
    });
  });

  file.addEventListener("change", function () {
    if (!file.files.length) {
      return;
    }
    file.files[0].arrayBuffer().then(function (buffer) {
      picked = {path: file.files[0].name.replace(/[^\w.-]/g, "_") || "list.txt",
                bytes: new Uint8Array(buffer)};
      example.value = "";
      text.value = new TextDecoder().decode(picked.bytes);
    });
  });

  text.addEventListener("input", function () {
    picked = null;
    file.value = "";
    example.value = "";
  });

  form.addEventListener("submit", function (event) {
    event.preventDefault();
    if (running) {
      return;
    }
    if (picked) {
      run(picked);
    } else if (example.value) {
      // The example as shipped: the text box may not show it yet.
      runExample(example.value);
    } else if (text.value) {
      run({path: "list.txt", bytes: textBytes()});
    } else {
      run(null);
    }
  });

  // The address: ?list=NAME (an example; a name there is none of is a file that does not
  // exist), ?list= (no list), ?text=LIST (the list itself).
  function start() {
    var address = new URLSearchParams(location.search);
    drawDesktop();
    status.textContent = "choose a list and draw it";
    if (address.has("text")) {
      text.value = address.get("text");
      run({path: "list.txt", bytes: textBytes()});
    } else if (address.has("list")) {
      var name = address.get("list");
      if (!name) {
        run(null);
      } else if (examples.indexOf(name) < 0) {
        run({path: "lists/" + name + ".txt", bytes: null});
      } else {
        example.value = name;
        runExample(name);
      }
    }
  }

  start();
})();
