// The page around a program built for the web: runs it on the page's screen (#screen: a window
// program's desktop, or a console program's terminal), shows a status line for every frame it
// presents, and when it ends, its status and a button that runs it again. The screen is shown
// scaled down where the page is narrower than it (a phone). A console program gets keys a
// phone's keyboard lacks as buttons (ESC) and a field that sends what is typed into it. The
// page's address may give the program its arguments: ?args=A,B,...
import { runEnded, startProgram } from "./program.js";

const program = document.body.dataset.program;
const kind = document.body.dataset.kind; // "desktop" or "terminal"
const fit = document.getElementById("fit");
const screen = document.getElementById("screen");
const status = document.getElementById("status");
const ended = document.getElementById("ended");
const again = document.getElementById("again");
const output = document.getElementById("output");
const keys = document.getElementById("keys");
let times = []; // when the last frames were shown, for the rate
let running = false;

function rate(now) {
  times.push(now);
  if (times.length > 30) {
    times.shift();
  }
  if (times.length < 2) {
    return 0;
  }
  return (times.length - 1) * 1000 / (now - times[0]);
}

// The screen at its own size where it fits, scaled down to the page's width where it does not.
function fitScreen() {
  screen.style.transform = "";
  const scale = Math.min(1, fit.clientWidth / screen.offsetWidth);
  if (scale < 1) {
    screen.style.transform = `scale(${scale})`;
  }
  fit.style.height = scale < 1 ? `${screen.offsetHeight * scale}px` : "";
}
new ResizeObserver(fitScreen).observe(fit);
new ResizeObserver(fitScreen).observe(screen);

function argumentsOfAddress() {
  const given = new URLSearchParams(location.search).get("args");
  return given ? given.split(",") : [];
}

// A key for the terminal, as its keyboard would send it: the bytes reach the program through
// the terminal (web/terminal.js).
function sendKey(text) {
  if (running && screen.terminal) {
    screen.terminal.input(text);
  }
}

function start() {
  if (running) {
    return;
  }
  running = true;
  times = [];
  ended.hidden = true;
  output.textContent = "";
  status.textContent = `running ${program}`;
  const options = {
    arguments: argumentsOfAddress(),
    onFrame: (shown) => {
      status.textContent = `frame ${shown.frame} \u00b7 ${rate(performance.now()).toFixed(1)}` +
        ` fps \u00b7 cursor (${shown.cursor.x}, ${shown.cursor.y})`;
    },
    print: (text) => { output.textContent += text + "\n"; },
    printErr: (text) => { console.error(text); },
    onExit: (code) => {
      running = false;
      status.textContent = `${program} ended`;
      document.getElementById("end-text").textContent = `${program} ended with status ${code}`;
      ended.hidden = false;
      if (keys) {
        keys.hidden = true;
      }
      // The keyboard leaves the program's screen: the next Tab or Enter is the page's.
      again.focus();
      runEnded("ended", code);
    },
    onAbort: (what) => {
      running = false;
      status.textContent = `${program} stopped: ${what}`;
      runEnded("aborted", null);
    },
  };
  options[kind] = screen;
  if (keys) {
    keys.hidden = false;
  }
  startProgram(program, options).catch((error) => {
    running = false;
    status.textContent = `${program} did not run: ${error}`;
  });
}

if (keys) {
  document.getElementById("key-escape").addEventListener("click", () => sendKey("\x1b"));
  const typed = document.getElementById("key-type");
  typed.addEventListener("input", () => {
    sendKey(typed.value);
    typed.value = "";
  });
}
again.addEventListener("click", start);
start();
