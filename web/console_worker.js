// One run of a program on the standard streams, off the page's main thread (web/console.js
// starts a worker for each run and ends it after): the page stays answering however long the
// program takes, and a run is stopped by ending its worker.
//
// The page sends {program, input}: the program's name and its standard input as a Blob (a
// picked file is one already, read here a piece at a time, never whole). Back come
//   {progress: bytes of input consumed, size: bytes of input}   at most every 100 ms
//   {state, status, what, stdout, stderr}                       once, at the end
// where state is "ended" (status: the exit status), "aborted" or "failed" (what: why), and each
// output is {blob: every byte written, size, head: the first bytes, tail: the last bytes}, the
// two parts the page shows. The bytes move as arrays, a buffer of the C library at a time.

// Input is read, and output gathered, in pieces of this size.
const piece = 4 << 20;
// How much of each output's start and end the page is given to show.
const shown = 16 << 10;
const progressEveryMs = 100;

// The input Blob, read in pieces as the program asks for it.
function inputOf(blob) {
  const reader = new FileReaderSync();
  let loaded = 0; // bytes of the blob read so far
  let bytes = new Uint8Array(0); // the piece being consumed
  let at = 0; // in bytes
  let reported = 0;
  function consumed() {
    return loaded - (bytes.length - at);
  }
  function report() {
    const now = performance.now();
    if (now - reported >= progressEveryMs) {
      reported = now;
      postMessage({ progress: consumed(), size: blob.size });
    }
  }
  return {
    consumed,
    // Fills the view with the next bytes; how many (0 at the end).
    fill(into) {
      let n = 0;
      while (n < into.length) {
        if (at === bytes.length) {
          if (loaded >= blob.size) {
            break;
          }
          bytes = new Uint8Array(reader.readAsArrayBuffer(blob.slice(loaded, loaded + piece)));
          loaded += bytes.length;
          at = 0;
        }
        const take = Math.min(into.length - n, bytes.length - at);
        into.set(bytes.subarray(at, at + take), n);
        at += take;
        n += take;
      }
      report();
      return n;
    },
  };
}

// An output stream, gathered into Blobs a piece at a time (which leaves the bytes to the
// browser's storage, not to this worker's memory); its first and last bytes kept aside.
function outputOf() {
  const parts = [];
  let bytes = new Uint8Array(piece);
  let fill = 0;
  let size = 0;
  const head = new Uint8Array(shown);
  let headFill = 0;
  let endOfLast = new Uint8Array(0); // the last bytes of the piece before the current one
  function flush() {
    parts.push(new Blob([bytes.subarray(0, fill)]));
    endOfLast = bytes.slice(Math.max(0, fill - shown), fill);
    fill = 0;
  }
  return {
    put(written) {
      size += written.length;
      if (headFill < shown) {
        const n = Math.min(shown - headFill, written.length);
        head.set(written.subarray(0, n), headFill);
        headFill += n;
      }
      for (let at = 0; at < written.length;) {
        if (fill === bytes.length) {
          flush();
        }
        const take = Math.min(written.length - at, bytes.length - fill);
        bytes.set(written.subarray(at, at + take), fill);
        fill += take;
        at += take;
      }
    },
    done() {
      let tail = bytes.slice(Math.max(0, fill - shown), fill);
      if (tail.length < shown && endOfLast.length) {
        const both = new Uint8Array(Math.min(shown, endOfLast.length + tail.length));
        const fromLast = both.length - tail.length;
        both.set(endOfLast.subarray(endOfLast.length - fromLast), 0);
        both.set(tail, fromLast);
        tail = both;
      }
      parts.push(new Blob([bytes.subarray(0, fill)]));
      return { blob: new Blob(parts), size, head: head.slice(0, headFill), tail };
    },
  };
}

onmessage = async ({ data: { program, input } }) => {
  const stdin = inputOf(input);
  const stdout = outputOf();
  const stderr = outputOf();
  let finished = false;
  let loaded = false; // the program's module is compiled and about to run
  function finish(state, status, what) {
    if (finished) {
      return;
    }
    finished = true;
    postMessage({ progress: stdin.consumed(), size: input.size });
    postMessage({ state, status, what, stdout: stdout.done(), stderr: stderr.done() });
  }
  try {
    const factory = (await import(`./${program}.js`)).default;
    await factory({
      arguments: [],
      stdin: (into) => stdin.fill(into),
      stdout: (bytes) => stdout.put(bytes),
      stderr: (bytes) => stderr.put(bytes),
      onRuntimeInitialized: () => { loaded = true; },
      onExit: (status) => finish("ended", status, ""),
      // Before the program runs, an abort is its module failing to load.
      onAbort: (what) => finish(loaded ? "aborted" : "failed", null, String(what)),
    });
  } catch (error) {
    finish("failed", null, String(error && error.message || error));
  }
};
