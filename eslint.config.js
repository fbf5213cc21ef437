// ESLint's settings for the project's JavaScript, as scripts/lint runs it: its recommended
// rules, with what each kind of file may take as given.
"use strict";
const js = require("@eslint/js");
const globals = require("globals");

// What Emscripten's library mechanism gives a library's functions: the module, its memory
// views and runtime calls. The library's own "$name" entries are globals of the program too,
// which no list names: undefined names are the linker's to find there.
const emscripten = {
  mergeInto: "readonly", LibraryManager: "readonly", Module: "readonly", HEAPU8: "readonly",
  HEAP32: "readonly", HEAPU32: "readonly", HEAPF64: "readonly", addOnExit: "readonly",
  UTF8ToString: "readonly", Asyncify: "readonly", Terminal: "readonly",
};

module.exports = [
  // console_streams.js is JavaScript only once Emscripten's preprocessor has expanded its
  // macros ({{{ }}}) at the link.
  { ignores: ["build/", "node_modules/", "web/console_streams.js"] },
  js.configs.recommended,
  {
    // The pages' modules, and the worker that runs a program on the standard streams.
    files: ["web/**/*.js"],
    languageOptions: { sourceType: "module", globals: { ...globals.browser } },
  },
  {
    files: ["web/console_worker.js"],
    languageOptions: { globals: { ...globals.worker } },
  },
  {
    // The JavaScript libraries linked into the programs.
    files: ["web/desktop.js", "web/terminal.js", "web/console_streams.js", "**/*_web.js"],
    languageOptions: { sourceType: "script", globals: { ...globals.browser, ...emscripten } },
    rules: { "no-undef": "off" },
  },
  {
    // The test driver: Node.js, and the functions it has the page evaluate.
    files: ["scripts/support/*.js", "eslint.config.js"],
    languageOptions: { sourceType: "commonjs", globals: { ...globals.node, ...globals.browser } },
  },
];
