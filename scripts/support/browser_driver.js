// The browser side of browser.py: drives the system's Chromium, headless, through
// playwright-core (which downloads no browser), one page at a time. Reads one JSON request a
// line on standard input and answers each with one JSON line on standard output:
//   {"do": "open", "url": U}               opens U in a fresh page (the earlier one closes)
//   {"do": "evaluate", "expression": E}    the value of the expression E in the page
//   {"do": "wait", "expression": E, "timeout": S}   until E is true, at most S seconds
//   {"do": "key", "key": K}                presses and releases the key K (as Playwright names it)
//   {"do": "type", "text": T}              types the text T, a character at a time, as a keyboard would
//   {"do": "move", "x": X, "y": Y}         the pointer to page point (X, Y) in one movement
//   {"do": "click", "selector": S}         clicks the element S
//   {"do": "screenshot", "path": P, "selector": S}  a PNG of the element S
//   {"do": "quit"}
// Answers: {"value": ...} or {"error": "..."}, and always "faults": the page's console errors
// and uncaught exceptions since the previous answer.
"use strict";
const readline = require("readline");
const { chromium } = require("playwright-core");

const executable = process.env.SEVEN_CHROMIUM || "/usr/lib/chromium/chromium";
// As root the sandbox cannot start; nothing of the page may reach beyond the local server.
const flags = ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync"];

let browser = null;
let page = null;
let faults = [];

async function open(url) {
  if (!browser) {
    // Playwright gives every launch a fresh profile folder of its own.
    browser = await chromium.launch({ executablePath: executable, args: flags, headless: true });
  }
  if (page) {
    await page.close();
  }
  page = await browser.newPage({ viewport: { width: 900, height: 900 } });
  page.on("console", (message) => {
    if (message.type() === "error") {
      faults.push("console error: " + message.text());
    }
  });
  page.on("pageerror", (error) => faults.push("uncaught exception: " + error.message));
  const response = await page.goto(url);
  if (!response || !response.ok()) {
    throw new Error(url + ": " + (response ? response.status() : "no answer"));
  }
  return null;
}

async function run(request) {
  switch (request.do) {
    case "open":
      return open(request.url);
    case "evaluate":
      return page.evaluate(request.expression);
    case "wait":
      await page.waitForFunction(request.expression, null,
        { timeout: request.timeout * 1000, polling: 10 });
      return null;
    case "key":
      return page.keyboard.press(request.key);
    case "type":
      return page.keyboard.type(request.text);
    case "move":
      return page.mouse.move(request.x, request.y);
    case "click":
      return page.click(request.selector);
    case "screenshot":
      await page.locator(request.selector).screenshot({ path: request.path });
      return null;
    default:
      throw new Error("unknown request " + JSON.stringify(request));
  }
}

async function main() {
  const lines = readline.createInterface({ input: process.stdin });
  for await (const line of lines) {
    const request = JSON.parse(line);
    if (request.do === "quit") {
      break;
    }
    let answer;
    try {
      answer = { value: await run(request) };
    } catch (error) {
      answer = { error: String(error && error.message || error) };
    }
    answer.faults = faults;
    faults = [];
    process.stdout.write(JSON.stringify(answer === undefined ? null : answer) + "\n");
  }
  if (browser) {
    await browser.close();
  }
}

main().catch((error) => {
  process.stderr.write("browser_driver: " + (error && error.stack || error) + "\n");
  process.exit(1);
});
