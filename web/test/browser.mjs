// What the page's test and measurements share: the built page served on a local port, Chromium
// found on the machine and driven by playwright-core, and a page opened up to its first frame.
import { execFileSync } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

import { serve } from "../serve.mjs";

export const repo = fileURLToPath(new URL("../..", import.meta.url));
export const site = process.env.POSY_WEB_SITE || join(repo, "build", "web", "site");

// $CHROMIUM, else the first of these names on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no Chromium on PATH (scripts/deps web installs Debian's chromium; or set CHROMIUM)");
}

// Flags for a machine with no network but the loopback: nothing that phones home at start.
const flags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];

export async function startServer() {
  if (!existsSync(join(site, "index.html"))) throw new Error(`no page in ${site} (build it: scripts/web build)`);
  return serve(site);
}

// More flags may be given (the measurements' trust of their own HTTPS certificate).
export function launch(more = []) {
  return chromium.launch({ executablePath: findChromium(), headless: true, args: [...flags, ...more] });
}

// A browser with a profile folder of its own, as a player's browser keeps its storage between runs.
export function launchWithProfile(dir, contextOptions = {}) {
  return chromium.launchPersistentContext(dir, { executablePath: findChromium(), headless: true, args: flags,
    ...contextOptions });
}

// A landscape desktop window on a high-density screen, taking touches and clicks.
export const desktop = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 2, hasTouch: true };
// A phone held upright.
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// Opens the page at that address (query string) and waits for its first frame; the page's log lines
// are kept in page.posyLog. Throws with the page's reason when the game cannot start.
export async function openGame(page, url, query = "") {
  if (!page.posyLog) {
    page.posyLog = [];
    page.on("console", (m) => page.posyLog.push(m.text()));
    page.on("pageerror", (e) => page.posyLog.push(`page error: ${e.message}`));
  }
  await page.goto(url + query);
  return waitFirstFrame(page);
}

// timeoutMs is longer for a page loaded over a slowed network.
export async function waitFirstFrame(page, timeoutMs = 30000) {
  await page.waitForFunction(() => window.posyFirstFrameMs !== undefined || window.posyFailure !== undefined,
    null, { timeout: timeoutMs });
  const failure = await page.evaluate(() => window.posyFailure);
  if (failure !== undefined) throw new Error(`the game did not start: ${failure}`);
  return page.evaluate(() => window.posyFirstFrameMs);
}

// Calls Module.posy.NAME(...args) in the page.
export function ask(page, name, ...args) {
  return page.evaluate(([n, a]) => window.Module.posy[n](...a), [name, args]);
}

// The number grid of the dump, rows as printed (top row first), or null when there is no board.
export function boardOf(dump) {
  const rows = dump.split("\n").filter((l) => /^row \d+:/.test(l));
  if (rows.length === 0) return null;
  return rows.map((l) => l.replace(/^row \d+:/, "").trim().split(/\s+/).map(Number));
}

export function countOf(board, picture) {
  return board.flat().filter((n) => n === picture).length;
}

// The page point of a place given as "x y" in the canvas element's CSS pixels.
export async function pagePoint(page, place) {
  if (!place) throw new Error("no such place on the canvas");
  const [x, y] = place.split(" ").map(Number);
  const box = await page.locator("#canvas").boundingBox();
  return { x: box.x + x, y: box.y + y };
}

// Polls fn (async) until it returns something truthy, or throws what after timeoutMs.
export async function until(fn, what, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Holds back the page's requests for files whose path matches pattern until release() is called, as
// a slow network would keep them; held() tells how many are waiting.
export async function holdBack(page, pattern) {
  let open;
  const gate = new Promise((r) => { open = r; });
  let waiting = 0;
  await page.route((u) => pattern.test(new URL(u).pathname), async (route) => {
    waiting++;
    await gate;
    // A request of a page since navigated away from is gone by then.
    await route.continue().catch(() => {});
  });
  return { release: () => open(), held: () => waiting };
}

// For a group of tests: a copy of the built site (copy: more options of the copy, a filter of its
// files), changed by prepare(folder, work) before it is served (work: a scratch folder it lies in),
// served from before the tests until after them; its folder and url are in the returned object
// (site, url) once they run.
export function servedSiteCopy({ before, after }, { copy = {}, prepare = () => {} } = {}) {
  const shared = {};
  before(async () => {
    shared.work = mkdtempSync(join(tmpdir(), "posy-site-"));
    shared.site = join(shared.work, "site");
    cpSync(site, shared.site, { recursive: true, ...copy });
    await prepare(shared.site, shared.work);
    ({ server: shared.server, url: shared.url } = await serve(shared.site));
  });
  after(() => {
    shared.server?.close();
    if (shared.work) rmSync(shared.work, { recursive: true, force: true });
  });
  return shared;
}

// For a test file: the built page served and one browser, started before its tests and closed after;
// their url and browser are in the returned object once the tests run, and given to ready.
export function servedPage({ before, after }, ready = () => {}) {
  const shared = {};
  before(async () => {
    ({ server: shared.server, url: shared.url } = await startServer());
    shared.browser = await launch();
    ready(shared);
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.close();
  });
  return shared;
}
