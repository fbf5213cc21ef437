// The page of a program on the standard streams: runs it with the bytes of the text box, of a
// picked file or of the address (?stdin=, percent-encoded bytes, so that a run can be handed on
// as a link), and shows what it wrote on standard output and standard error, and its exit
// status. Every run is a fresh instance of the program: nothing of an earlier run remains.
//
// The streams are bytes, not text: a byte goes in as it is and comes out as it is. Shown, a
// control character is its picture and a byte that is not UTF-8 its hexadecimal value; each
// output element keeps the bytes themselves in data-hex, for whoever reads the page by program.
"use strict";
(function () {
  var program = document.body.dataset.program;
  var box = document.getElementById("stdin");
  var file = document.getElementById("file");
  var source = document.getElementById("source");
  var link = document.getElementById("link");
  var button = document.getElementById("run");
  var stdout = document.getElementById("stdout");
  var stderr = document.getElementById("stderr");
  var status = document.getElementById("status");
  var encoder = new TextEncoder();
  var strict = new TextDecoder("utf-8", { fatal: true });
  var picked = null; // input the text box cannot hold: a file's bytes, or the address's

  function hex(byte) {
    return (byte < 16 ? "0" : "") + byte.toString(16).toUpperCase();
  }

  // The address's ?stdin=: "%HH" is the byte HH, "+" a space (as a form writes it), any other
  // character its UTF-8 bytes.
  function bytesOfAddress() {
    var match = /[?&]stdin=([^&#]*)/.exec(location.search);
    if (!match) {
      return null;
    }
    var given = match[1];
    var bytes = [];
    for (var i = 0; i < given.length; i++) {
      var c = given[i];
      if (c === "%" && /^[0-9a-fA-F]{2}$/.test(given.substr(i + 1, 2))) {
        bytes.push(parseInt(given.substr(i + 1, 2), 16));
        i += 2;
      } else if (c === "+") {
        bytes.push(32);
      } else {
        encoder.encode(c).forEach(function (b) { bytes.push(b); });
      }
    }
    return new Uint8Array(bytes);
  }

  function addressOfBytes(bytes) {
    var text = "";
    bytes.forEach(function (b) {
      var c = String.fromCharCode(b);
      text += /[A-Za-z0-9._~-]/.test(c) ? c : "%" + hex(b);
    });
    return "?stdin=" + text;
  }

  function input() {
    return picked ? picked.bytes : encoder.encode(box.value);
  }

  function take(bytes, where) {
    picked = { bytes: bytes };
    box.value = "";
    source.textContent = "Standard input: the " + bytes.length + " bytes of " + where +
      " (typing into the box takes its text instead).";
    link.href = addressOfBytes(bytes);
  }

  function typed() {
    picked = null;
    file.value = "";
    source.textContent = "";
    link.href = addressOfBytes(input());
  }

  // The bytes as the page shows them, into element; the bytes themselves into its data-hex.
  function show(element, bytes) {
    var fragment = document.createDocumentFragment();
    var text = "";
    function flush() {
      if (text) {
        fragment.appendChild(document.createTextNode(text));
        text = "";
      }
    }
    function mark(what) {
      flush();
      var span = document.createElement("span");
      span.className = "byte";
      span.textContent = what;
      fragment.appendChild(span);
    }
    for (var i = 0; i < bytes.length;) {
      var b = bytes[i];
      if (b < 0x80) {
        if (b === 9 || b === 10 || (b >= 32 && b < 127)) {
          text += String.fromCharCode(b);
        } else {
          mark(String.fromCharCode(b === 127 ? 0x2421 : 0x2400 + b));
        }
        i++;
        continue;
      }
      var length = b >= 0xc2 && b <= 0xdf ? 2 : b >= 0xe0 && b <= 0xef ? 3 :
        b >= 0xf0 && b <= 0xf4 ? 4 : 0;
      try {
        if (!length) {
          throw new RangeError("no UTF-8 lead byte");
        }
        text += strict.decode(bytes.subarray(i, i + length));
        i += length;
      } catch (notText) {
        mark("\\x" + hex(b));
        i++;
      }
    }
    flush();
    element.textContent = "";
    element.appendChild(fragment);
    element.dataset.hex = Array.prototype.map.call(bytes, hex).join("");
  }

  function run() {
    var bytes = input();
    var at = 0;
    var out = [];
    var err = [];
    var done = false;
    function finish(text) {
      if (done) {
        return;
      }
      done = true;
      show(stdout, new Uint8Array(out));
      show(stderr, new Uint8Array(err));
      status.textContent = text;
      button.disabled = false;
      document.body.dataset.runs = Number(document.body.dataset.runs) + 1;
    }
    button.disabled = true;
    link.href = addressOfBytes(bytes);
    status.textContent = "running " + program;
    window[program]({
      arguments: [],
      stdin: function () { return at < bytes.length ? bytes[at++] : null; },
      // The program's standard streams (console_streams.js): a byte at a time, null at the end.
      stdout: function (b) { out.push(b); },
      stderr: function (b) { err.push(b); },
      onExit: function (code) { finish("exit status " + code); },
      onAbort: function (what) { finish("aborted: " + what); },
    }).catch(function (error) {
      finish("did not run: " + error);
    });
  }

  box.addEventListener("input", typed);
  file.addEventListener("change", function () {
    var chosen = file.files[0];
    if (!chosen) {
      typed();
      return;
    }
    chosen.arrayBuffer().then(function (buffer) {
      take(new Uint8Array(buffer), chosen.name);
    });
  });
  button.addEventListener("click", run);

  // The address's input goes into the box when the box can hold it exactly (a text box keeps no
  // carriage return, for one). The program runs once as the page opens: a run handed on as a
  // link shows at once.
  var given = bytesOfAddress();
  if (given) {
    try {
      box.value = strict.decode(given);
    } catch (notText) {
      box.value = "";
    }
    var held = encoder.encode(box.value);
    if (held.length !== given.length || held.some(function (b, i) { return b !== given[i]; })) {
      take(given, "the address");
    }
  }
  link.href = addressOfBytes(input());
  run();
})();
