// The page of a program on the standard streams: runs it with the bytes of the text box, of a
// picked file or of the address (?stdin=, percent-encoded bytes, so that a run can be handed on
// as a link), and shows what it wrote on standard output and standard error, and its exit
// status. Every run is a fresh instance of the program in a worker of its own
// (web/console_worker.js): the page answers while it runs, shows how much of the input it has
// consumed, and can stop it.
//
// The streams are bytes, not text: a byte goes in as it is and comes out as it is. Each output
// is offered whole as a download (its link's href is the bytes; data-size on the output element
// their count) and shown in part: its first and last 16 KiB, with the sizes (web/bytes_shown.js
// says how bytes are shown).
import { showBytes } from "./bytes_shown.js";
import { runEnded, runStarted } from "./program.js";

const program = document.body.dataset.program;
const box = document.getElementById("stdin");
const file = document.getElementById("file");
const source = document.getElementById("source");
const link = document.getElementById("link");
const button = document.getElementById("run");
const stop = document.getElementById("stop");
const progress = document.getElementById("progress");
const status = document.getElementById("status");
const outputs = {
  stdout: { shown: document.getElementById("stdout"), file: document.getElementById("stdout-file") },
  stderr: { shown: document.getElementById("stderr"), file: document.getElementById("stderr-file") },
};
const encoder = new TextEncoder();
const strict = new TextDecoder("utf-8", { fatal: true });
// The longest input a link carries: an address much longer than this is not one to hand on.
const linkLimit = 4096;

let picked = null; // input the text box cannot hold: a file (a Blob), or the address's bytes
let worker = null; // the run under way

const hex = (byte) => byte.toString(16).toUpperCase().padStart(2, "0");
const count = (n) => n.toLocaleString("en");

// The address's ?stdin=: "%HH" is the byte HH (either case), "+" a space (as a form writes it),
// any other character its UTF-8 bytes.
function bytesOfAddress() {
  const match = /[?&]stdin=([^&#]*)/.exec(location.search);
  if (!match) {
    return null;
  }
  const given = match[1];
  const bytes = [];
  for (let i = 0; i < given.length; i++) {
    const c = given[i];
    if (c === "%" && /^[0-9a-fA-F]{2}$/.test(given.substr(i + 1, 2))) {
      bytes.push(parseInt(given.substr(i + 1, 2), 16));
      i += 2;
    } else if (c === "+") {
      bytes.push(32);
    } else {
      bytes.push(...encoder.encode(c));
    }
  }
  return new Uint8Array(bytes);
}

// Each byte as it stands in an address: itself where it needs no escape, "%HH" otherwise.
const inAddress = Array.from({ length: 256 }, (_, b) =>
  /[A-Za-z0-9._~-]/.test(String.fromCharCode(b)) ? String.fromCharCode(b) : "%" + hex(b));

// The link to a run with these bytes (a Blob) as its input; none for input too long for one.
async function linkTo(input) {
  if (input.size > linkLimit) {
    link.hidden = true;
    return;
  }
  const bytes = new Uint8Array(await input.arrayBuffer());
  link.href = "?stdin=" + Array.from(bytes, (b) => inAddress[b]).join("");
  link.hidden = false;
}

function input() {
  return picked || new Blob([encoder.encode(box.value)]);
}

function take(bytes, where) {
  picked = bytes;
  box.value = "";
  source.textContent = `Standard input: the ${count(bytes.size)} bytes of ${where} ` +
    "(typing into the box takes its text instead).";
  linkTo(bytes);
}

function typed() {
  picked = null;
  file.value = "";
  source.textContent = "";
  linkTo(input());
}

// An output as the run left it: shown in part (all of it when it is short), offered whole.
function present(name, output) {
  const { shown, file: download } = outputs[name];
  shown.textContent = "";
  shown.dataset.size = String(output.size);
  if (output.size <= output.head.length + output.tail.length) {
    // Short: head and tail overlap or meet; the whole output is the head and the tail's rest.
    const whole = new Uint8Array(output.size);
    whole.set(output.head);
    whole.set(output.tail.subarray(output.tail.length - (output.size - output.head.length)),
      output.head.length);
    showBytes(shown, whole);
  } else {
    showBytes(shown, output.head);
    const cut = document.createElement("span");
    cut.className = "cut";
    cut.textContent = `\n[… ${count(output.size - output.head.length - output.tail.length)} ` +
      `bytes not shown: the whole ${count(output.size)} bytes are in the download …]\n`;
    shown.append(cut);
    showBytes(shown, output.tail);
  }
  if (download.href) {
    URL.revokeObjectURL(download.href);
  }
  download.href = URL.createObjectURL(output.blob);
  download.textContent = `download all ${count(output.size)} bytes`;
  download.hidden = false;
}

function clearOutputs() {
  for (const { shown, file: download } of Object.values(outputs)) {
    shown.textContent = "";
    delete shown.dataset.size;
    download.hidden = true;
  }
}

function finish(state, code, text) {
  worker.terminate();
  worker = null;
  button.disabled = false;
  stop.hidden = true;
  status.textContent = text;
  runEnded(state, code);
}

function run() {
  if (worker) {
    return; // one run at a time
  }
  const bytes = input();
  button.disabled = true;
  stop.hidden = false;
  progress.max = Math.max(bytes.size, 1);
  progress.value = 0;
  clearOutputs();
  linkTo(bytes);
  status.textContent = `running ${program}`;
  runStarted();
  worker = new Worker("console_worker.js", { type: "module" });
  worker.onmessage = ({ data }) => {
    if ("progress" in data) {
      progress.value = data.progress;
      return;
    }
    present("stdout", data.stdout);
    present("stderr", data.stderr);
    if (data.state === "ended") {
      finish("ended", data.status, `exit status ${data.status}`);
    } else if (data.state === "aborted") {
      finish("aborted", null, `aborted: ${data.what}`);
    } else {
      finish("failed", null, `did not run: ${data.what}`);
    }
  };
  worker.onerror = (event) => {
    event.preventDefault();
    if (worker) {
      finish("failed", null, `did not run: ${event.message || "the program's worker failed"}`);
    }
  };
  worker.postMessage({ program, input: bytes });
}

box.addEventListener("input", typed);
file.addEventListener("change", () => {
  const chosen = file.files[0];
  if (chosen) {
    take(chosen, chosen.name);
  } else {
    typed();
  }
});
button.addEventListener("click", run);
stop.addEventListener("click", () => {
  if (worker) {
    finish("stopped", null, `stopped after ${count(progress.value)} of ` +
      `${count(progress.max)} bytes of input`);
  }
});

// The address's input goes into the box when the box can hold it exactly (a text box keeps no
// carriage return, for one). The program runs once as the page opens: a run handed on as a
// link shows at once.
const given = bytesOfAddress();
if (given) {
  try {
    box.value = strict.decode(given);
  } catch {
    box.value = "";
  }
  const held = encoder.encode(box.value);
  if (held.length !== given.length || held.some((b, i) => b !== given[i])) {
    take(new Blob([given]), "the address");
  }
}
linkTo(input());
run();
