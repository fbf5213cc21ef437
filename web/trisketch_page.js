// The page around trisketch: a screen (the canvas #screen, 1280 x 1024) with a desktop the page
// draws, the list to draw, the keys, and the program's report and status.
//
// The list is an example shipped in lists/ (chosen, or ?list=NAME in the address), a file the
// user picks, or the text in the box (?text=... in the address); the program reads it as the
// file it is named on its command line. Drawing with none runs the program without one, as a
// command line without a file would; so does ?list= with no name. An address with a list runs
// it at once.
//
// While the program waits for its key, a tap or a click on the screen is the key too, and so
// is the button the page shows then: a phone has no keyboard to press a key on. A picked file
// too large for the text box to show at ease is drawn from its bytes, the box left alone.
import { runEnded, startProgram } from "./program.js";

const program = document.body.dataset.program;
const canvas = document.getElementById("screen");
const screen = canvas.getContext("2d", {willReadFrequently: true});
const form = document.getElementById("list");
const example = document.getElementById("example");
const file = document.getElementById("file");
const text = document.getElementById("text");
const draw = document.getElementById("draw");
const status = document.getElementById("status");
const keyButton = document.getElementById("key");
const ended = document.getElementById("ended");
const output = document.getElementById("output");
const examples = Array.from(example.options, (o) => o.value).filter((name) => name);
// The largest file the text box is given to show.
const shownInBox = 64 << 10;
let picked = null; // the bytes of the file picked, until the text is edited
let running = false; // from the moment a run is asked for, its list fetched, to its end
let keyPressed = false;
let waiting = false;

// The desktop: a background, a few windows and a task bar. Nothing of it is pure black, the
// program's pen colour, so the drawing stands out wherever it lies.
const windows = [
  {title: "Notes", x: 300, y: 300, width: 340, height: 230,
   lines: ["Shopping:", "  bread, milk, tea", "Call the garage at 4"]},
  {title: "Files", x: 860, y: 560, width: 380, height: 300,
   lines: ["docs/", "lists/", "triangles.txt", "notes.txt"]},
  {title: "Clock", x: 60, y: 800, width: 220, height: 140, lines: ["12:00"]},
];

function drawDesktop() {
  screen.fillStyle = "#3a6e8f";
  screen.fillRect(0, 0, canvas.width, canvas.height);
  windows.forEach((w) => {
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
    w.lines.forEach((line, k) => {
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
const notKeys = ["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock",
  "ScrollLock", "Fn", "FnLock", "OS"];
document.addEventListener("keydown", (event) => {
  if (!running || notKeys.indexOf(event.key) >= 0 ||
      (event.target.closest && event.target.closest("input, textarea, select, button"))) {
    return;
  }
  keyPressed = true;
  event.preventDefault();
});

// A tap or a click on the screen, or the page's key button, while the program waits.
function tapped() {
  if (running && waiting) {
    keyPressed = true;
  }
}
canvas.addEventListener("click", tapped);
keyButton.addEventListener("click", tapped);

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
  startProgram(program, {
    screen: canvas,
    arguments: list ? [list.path] : [],
    preRun: [(module) => {
      if (list && list.bytes) {
        const folder = list.path.lastIndexOf("/");
        if (folder > 0) {
          module.FS.mkdirTree(list.path.slice(0, folder));
        }
        module.FS.writeFile(list.path, list.bytes);
      }
    }],
    print: show,
    printErr: show,
    takeKey: () => {
      if (!waiting) {
        waiting = true;
        status.textContent = program + " waits for a key: press one";
        keyButton.hidden = false;
      }
      const pressed = keyPressed;
      keyPressed = false;
      return pressed;
    },
    repaint,
    onExit: (code) => {
      running = false;
      waiting = false;
      keyButton.hidden = true;
      draw.disabled = false;
      status.textContent = "";
      document.getElementById("end-text").textContent = program + " ended with status " + code;
      ended.hidden = false;
      runEnded("ended", code);
    },
    onAbort: (what) => {
      running = false;
      draw.disabled = false;
      status.textContent = program + " stopped: " + what;
      runEnded("aborted", null);
    },
  }).catch((error) => {
    running = false;
    draw.disabled = false;
    status.textContent = program + " did not run: " + error;
  });
}

async function fetchExample(name) {
  const answer = await fetch("lists/" + name + ".txt");
  return new Uint8Array(await answer.arrayBuffer());
}

// Runs the example as shipped. One run at a time: Draw is refused while the list comes.
async function runExample(name) {
  running = true;
  draw.disabled = true;
  const bytes = await fetchExample(name);
  text.value = new TextDecoder().decode(bytes);
  run({path: "lists/" + name + ".txt", bytes});
}

function textBytes() {
  return new TextEncoder().encode(text.value);
}

example.addEventListener("change", async () => {
  if (!example.value) {
    return;
  }
  const bytes = await fetchExample(example.value);
  picked = null;
  file.value = "";
  text.value = new TextDecoder().decode(bytes);
});

file.addEventListener("change", async () => {
  if (!file.files.length) {
    return;
  }
  const chosen = file.files[0];
  const bytes = new Uint8Array(await chosen.arrayBuffer());
  picked = {path: chosen.name.replace(/[^\w.-]/g, "_") || "list.txt", bytes};
  example.value = "";
  text.value = bytes.length <= shownInBox ? new TextDecoder().decode(bytes) : "";
  text.placeholder = bytes.length <= shownInBox ? text.dataset.placeholder :
    `the ${bytes.length.toLocaleString("en")} bytes of ${chosen.name} (typing here takes ` +
    "the text instead)";
});

text.dataset.placeholder = text.placeholder;
text.addEventListener("input", () => {
  picked = null;
  file.value = "";
  example.value = "";
  text.placeholder = text.dataset.placeholder;
});

form.addEventListener("submit", (event) => {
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
  const address = new URLSearchParams(location.search);
  drawDesktop();
  status.textContent = "choose a list and draw it";
  if (address.has("text")) {
    text.value = address.get("text");
    run({path: "list.txt", bytes: textBytes()});
  } else if (address.has("list")) {
    const name = address.get("list");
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
