// The one contract between a page and the program it runs: the options object the page hands
// the program's module when it starts it (Emscripten's module settings), and what the program
// gives back through it. A program's web ports and the JavaScript libraries linked into it
// (web/desktop.js, web/terminal.js, web/console_streams.js, fbw/window_web.js,
// colony/threads_web.js) read nothing of the page but these fields.
//
// What the page gives, by the kind of program:
//   arguments   string[]  the command line after the program's name (every kind)
//   desktop     Element   a window program's desktop (needlefield): its top-left corner is the
//                         screen's origin; the program's windows and drawn pointer go on it
//   screen      HTMLCanvasElement  a screen program's screen (trisketch), drawn on in place
//   takeKey     () => boolean      a key pressed since the last question (trisketch's wait)
//   repaint     (left, top, right, bottom) => void  the page draws its desktop over the area
//   terminal    Element   a console program's terminal goes in it (colony; web/terminal.js)
//   stdin       (into: Uint8Array) => number   fills the view with the next bytes of standard
//                         input, returns how many (0 at the end); the program on the standard
//                         streams (web/console_worker.js)
//   stdout, stderr  (bytes: Uint8Array) => void  what the program wrote, as it leaves the C
//                         library's buffer; the view is the program's memory, valid only
//                         during the call
//   print, printErr (text: string) => void  lines of a program whose standard streams are not
//                         the page's subject (shown below the screen)
//   onFrame     ({frame, cursor: {x, y}}) => void  a window program presented a frame
// What the program gives back:
//   onExit      (status: number) => void  the program ended with the status
//   onAbort     (what: string) => void    the program stopped on a fault
// The module's promise fails when the program could not be loaded.
//
// A page's end of a run is also data, for whoever reads the page by program: the body's
// data-state ("running", "ended", "aborted", "failed", "stopped"), data-status (the exit status
// once ended) and data-runs (runs finished), and the event "programend" on the document with
// {state, status} as its detail. A program started in the page itself (not in a worker)
// announces its start with the event "programstart", {name, module} as its detail: the options
// object, which is the running program's module (Emscripten's Module) from then on.

// Starts the program of the given name (its module, NAME.js beside the page) with the
// options; resolves to the module once it runs.
export async function startProgram(name, options) {
  runStarted();
  document.dispatchEvent(new CustomEvent("programstart", { detail: { name, module: options } }));
  let factory;
  try {
    factory = (await import(`./${name}.js`)).default;
  } catch (error) {
    runEnded("failed", null);
    throw error;
  }
  return factory(options);
}

// The page's record of a run that started.
export function runStarted() {
  const body = document.body.dataset;
  body.state = "running";
  delete body.status;
}

// The page's record of a run that ended: state, the exit status (null unless it ended by
// exit), and the event.
export function runEnded(state, status) {
  const body = document.body.dataset;
  body.state = state;
  if (status === null) {
    delete body.status;
  } else {
    body.status = String(status);
  }
  body.runs = String(Number(body.runs || 0) + 1);
  document.dispatchEvent(new CustomEvent("programend", { detail: { state, status } }));
}
