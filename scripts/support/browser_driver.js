// The browser side of browser.py: drives the system's Chromium, headless, through
// playwright-core (which downloads no browser), one page at a time. Reads one JSON request a
// line on standard input and answers each with one JSON line on standard output:
//   {"do": "open", "url": U, "device": D}  opens U in a fresh page (the earlier one closes), as
//                                          a desktop's window, or with D "phone" or "tablet" as
//                                          that device's screen with touch and no mouse
//   {"do": "evaluate", "expression": E}    the value of the expression E in the page
//   {"do": "wait", "expression": E, "timeout": S}   until E is true, at most S seconds
//   {"do": "key", "key": K}                presses and releases the key K (as Playwright names it)
//   {"do": "type", "text": T}              types the text T, a character at a time, as a keyboard would
//   {"do": "move", "x": X, "y": Y}         the pointer to page point (X, Y) in one movement
//   {"do": "click", "selector": S}         clicks the element S
//   {"do": "tap", "selector": S}           taps the element S with a finger (phone, tablet)
//   {"do": "touch", "points": [[X, Y]...]} a finger down at the first page point, moved through
//                                          the others in turn, lifted at the last
//   {"do": "pick", "selector": S, "path": P}  picks the file P with the file input S
//   {"do": "download", "selector": S, "path": P}  clicks the link S and saves its download as P
//   {"do": "axe", "exclude": [S...], "options": O}  axe-core's check of the page (its elements
//                                          but those of the selectors S; O axe's run options),
//                                          the violations found
//   {"do": "screenshot", "path": P, "selector": S}  a PNG of the element S
//   {"do": "quit"}
// Answers: {"value": ...} or {"error": "..."}, and always "faults": the page's console errors
// and uncaught exceptions since the previous answer.
"use strict";
const path = require("path");
const readline = require("readline");
const { chromium } = require("playwright-core");

const executable = process.env.SEVEN_CHROMIUM || "/usr/lib/chromium/chromium";
// As root the sandbox cannot start; nothing of the page may reach beyond the local server.
const flags = ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync"];

// The screens a page is opened on: a desktop's window, and a phone's and a tablet's (their CSS
// pixels, as Chromium's device emulation gives them), with touch and no mouse.
const devices = {
  desktop: { viewport: { width: 900, height: 900 } },
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true },
  tablet: { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, isMobile: true,
    hasTouch: true },
};

let browser = null;
let context = null;
let page = null;
let faults = [];

async function open(url, device) {
  if (!browser) {
    // Playwright gives every launch a fresh profile folder of its own.
    browser = await chromium.launch({ executablePath: executable, args: flags, headless: true });
  }
  const screen = device || "desktop";
  if (context && context.screen === screen) {
    // The next page in the same tab, as a user goes from page to page: a new context costs
    // a new renderer process, about a second of processor time each (four times as much),
    // and most test files open a page for every test. The pointer goes back to the corner a
    // new tab starts it at, so the next page meets it nowhere over its screen; the server
    // keeps nothing cached (browser.py), so every page is fetched as on a first visit.
    await page.mouse.move(0, 0);
  } else {
    if (context) {
      await context.close();
    }
    context = await browser.newContext(devices[screen]);
    context.screen = screen;
    page = await context.newPage();
    page.on("console", (message) => {
      if (message.type() === "error") {
        faults.push("console error: " + message.text());
      }
    });
    page.on("pageerror", (error) => faults.push("uncaught exception: " + error.message));
  }
  const response = await page.goto(url);
  if (!response || !response.ok()) {
    throw new Error(url + ": " + (response ? response.status() : "no answer"));
  }
  return null;
}

// A finger's drag through page points, as the touch screen reports it.
async function touch(points) {
  const session = await context.newCDPSession(page);
  const at = ([x, y]) => [{ x, y }];
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(points[0]) });
  for (const point of points.slice(1)) {
    await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(point) });
  }
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await session.detach();
}

async function axe(exclude, options) {
  await page.addScriptTag({ path: path.join(__dirname, "..", "..", "node_modules", "axe-core",
    "axe.min.js") });
  return page.evaluate(async ([exclude, options]) => {
    const context = exclude.length ? { exclude: exclude.map((s) => [s]) } : document;
    const found = await window.axe.run(context, { ...options, resultTypes: ["violations"] });
    return found.violations.map((v) => ({ id: v.id, impact: v.impact, help: v.help,
      nodes: v.nodes.map((n) => n.target.join(" ")) }));
  }, [exclude, options]);
}

async function run(request) {
  switch (request.do) {
    case "open":
      return open(request.url, request.device);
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
    case "tap":
      return page.tap(request.selector);
    case "touch":
      return touch(request.points);
    case "pick":
      return page.setInputFiles(request.selector, request.path);
    case "download": {
      const [download] = await Promise.all([page.waitForEvent("download"),
        page.click(request.selector)]);
      await download.saveAs(request.path);
      return null;
    }
    case "axe":
      return axe(request.exclude || [], request.options || {});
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
