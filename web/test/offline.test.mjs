// The page installed and offline, in headless Chromium: its manifest and icons, the service worker
// that keeps one build whole (cmake/WebWorker.cmake, web/sw.js), the game with the network cut, and a
// new build that replaces the old one at the next loads.
//   cd web && npm test          (after scripts/web build; scripts/web test does both)
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import {
  ask, boardOf, countOf, desktop, launchWithProfile, openGame, pagePoint, phone, repo, servedPage, servedSiteCopy, site,
  until, waitFirstFrame,
} from "./browser.mjs";

const served = servedPage({ before, after });

// The width and height in a PNG's header, or null when the bytes are no PNG.
function pngSize(bytes) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (bytes.length < 24 || !bytes.subarray(0, 8).equals(signature) || bytes.toString("latin1", 12, 16) !== "IHDR") return null;
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

// The build's name and file list as the build wrote them into the worker.
function workerBuild(folder) {
  const text = readFileSync(join(folder, "sw.js"), "utf8");
  const name = /const BUILD = "(posy-[0-9a-f]{16})";/.exec(text)?.[1];
  const files = [...text.matchAll(/^ {2}\["([^"]+)", "([0-9a-f]{64})"\],$/gm)].map((m) => m[1]);
  return { name, files };
}

// Waits until the page's worker is active (its install stored every file) and gives the caches there
// are and the files kept in the build's own.
async function whenKept(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const kept = [];
    for (const name of names) {
      const cache = await caches.open(name);
      kept.push({ name, files: (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort() });
    }
    return { active: registration.active.scriptURL, caches: kept };
  });
}

// Taps the first joinable pair and waits for it to vanish.
async function playPair(page) {
  const pair = await until(() => ask(page, "pair"), "a joinable pair once the deal is over");
  const [r0, c0, r1, c1] = pair.split(" ").map(Number);
  const board = boardOf(await ask(page, "dump"));
  const picture = board[board.length - 1 - r0][c0];
  for (const [r, c] of [[r0, c0], [r1, c1]]) {
    const at = await pagePoint(page, await ask(page, "tile", r, c));
    await page.touchscreen.tap(at.x, at.y);
  }
  await until(async () => countOf(boardOf(await ask(page, "dump")), picture) === countOf(board, picture) - 2,
    "the pair to vanish");
}

// Reloads and waits for the game's first frame, through a load the worker itself asks for again.
async function reloadGame(page) {
  await page.reload();
  await until(() => page.evaluate(() => window.posyFirstFrameMs !== undefined || window.posyFailure !== undefined)
    .catch(() => false), "the page to load again", 30000);
  return waitFirstFrame(page);
}

describe("the installed page", () => {
  test("the build's worker lists every file of the site but itself and compressed copies, and names the build by them", () => {
    const { name, files } = workerBuild(site);
    assert.ok(name, "the worker names its build");
    const listed = execFileSync("find", [".", "-type", "f"], { cwd: site, encoding: "utf8" }).split("\n")
      .filter((f) => f && !/\.(br|gz)$/.test(f) && f !== "./sw.js").map((f) => f.slice(2)).sort();
    assert.deepEqual(files, listed);
    for (const f of ["index.html", "posy.js", "posy.wasm", "posy.data", "manifest.webmanifest"]) assert.ok(files.includes(f), f);
  });

  test("has a manifest with the game's name, colours and icons of the sizes it says", async () => {
    const html = await (await fetch(served.url)).text();
    assert.match(html, /<link rel="manifest" href="manifest\.webmanifest">/);
    const response = await fetch(new URL("manifest.webmanifest", served.url));
    assert.equal(response.status, 200);
    assert.equal(response.headers.get("content-type"), "application/manifest+json");
    const manifest = await response.json();
    const { icons, ...fields } = manifest;
    assert.deepEqual({ ...fields, description: undefined }, {
      name: "Posy", short_name: "Posy", description: undefined, start_url: ".", scope: ".", display: "standalone",
      orientation: "any", theme_color: "#1d3b2a", background_color: "#1d3b2a",
    });
    assert.match(html, /<meta name="theme-color" content="#1d3b2a">/, "the page says the manifest's colour");
    assert.match(html, /background: #1d3b2a/, "the page's ground is the manifest's");
    const wanted = [["192x192", "any"], ["512x512", "any"], ["512x512", "maskable"]];
    assert.deepEqual(icons.map((i) => [i.sizes, i.purpose]), wanted);
    for (const icon of icons) {
      assert.equal(icon.type, "image/png", icon.src);
      const got = await fetch(new URL(icon.src, served.url));
      assert.equal(got.status, 200, icon.src);
      assert.equal(pngSize(Buffer.from(await got.arrayBuffer())), icon.sizes, `${icon.src} is a PNG of ${icon.sizes}`);
    }
  });

  test("Chromium finds it installable, with no error in its manifest", async () => {
    // An installed page needs a profile on disk: Chromium calls a profile in memory incognito.
    const profile = mkdtempSync(join(tmpdir(), "posy-profile-"));
    try {
      const context = await launchWithProfile(profile, phone);
      const page = context.pages()[0] || (await context.newPage());
      await openGame(page, served.url);
      await whenKept(page);
      const cdp = await context.newCDPSession(page);
      const { errors } = await cdp.send("Page.getAppManifest");
      assert.deepEqual(errors, []);
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      assert.deepEqual(installabilityErrors, []);
      await context.close();
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  });

  test("after one visit it opens and plays with the network cut, and keeps the record", async () => {
    const context = await served.browser.newContext(desktop);
    const page = await context.newPage();
    await openGame(page, served.url, "?scene=02-Demo&seed=7");
    const { name, files } = workerBuild(site);
    const kept = await whenKept(page);
    assert.deepEqual(kept.caches, [{ name, files: [...files].sort() }], "one cache, the build's, with every file");
    // A record: the sound switched off by the player.
    const button = await ask(page, "find", "BtnSound");
    const at = await pagePoint(page, await ask(page, "node", button));
    await page.touchscreen.tap(at.x, at.y);
    await until(async () => (await ask(page, "pref", "soundOff")) === "i:1", "the sound to be switched off");

    await context.setOffline(true);
    await reloadGame(page);
    assert.match(await ask(page, "dump"), /^dump scene "02-Demo"/);
    // Both parts of the module from the cache (a blocking request, which the worker never sees, is
    // not needed).
    assert.deepEqual(await page.evaluate(() => [window.posyCode.ready, window.posyCode.failed]), [true, null]);
    assert.equal(await ask(page, "pref", "soundOff"), "i:1", "the record is kept offline");
    assert.equal(await page.evaluate(() => localStorage.getItem("posy:soundOff")), "i:1");
    await playPair(page);
    // Opened afresh in a new tab, at the page's bare address, still offline.
    const tab = await context.newPage();
    await openGame(tab, served.url);
    assert.match(await ask(tab, "dump"), /^dump scene "01-Mode"/);
    await until(() => tab.evaluate(() => window.posyCode.ready), "the rest of the code, offline");
    assert.equal(await tab.evaluate(() => window.posyCode.failed), null);
    assert.equal(await ask(tab, "script", "click Canvas/Modes/Main/BtnModeClassic\nwait 1\n"), "0");
    assert.match(await ask(tab, "dump"), /^dump scene "02-DemoTut"/, "a mode opens offline from the menu");
    await context.close();
  });
});

describe("a new build over an old one", () => {
  const copied = servedSiteCopy({ before, after });
  // Writes the worker of the copy as the build does.
  const rebuildWorker = () => execFileSync("cmake", [`-DSITE=${copied.site}`, `-DWORKER=${join(repo, "web", "sw.js")}`,
    "-P", join(repo, "cmake", "WebWorker.cmake")], { encoding: "utf8" });

  test("replaces the old files whole at the next loads, in the one cache, and keeps the record", async () => {
    const context = await served.browser.newContext(desktop);
    const page = await context.newPage();
    await openGame(page, copied.url);
    const old = workerBuild(copied.site).name;
    assert.deepEqual((await whenKept(page)).caches.map((c) => c.name), [old]);
    await page.evaluate(() => localStorage.setItem("posy:total_hint", "i:4"));
    const marker = () => page.evaluate(() => document.querySelector('meta[name="posy-test-build"]')?.content ?? null);

    // The new build: a changed page and a new file beside it, and the worker that lists them.
    const index = join(copied.site, "index.html");
    writeFileSync(index, readFileSync(index, "utf8").replace("<title>", '<meta name="posy-test-build" content="second">\n<title>'));
    writeFileSync(join(copied.site, "extra.txt"), "a file of the second build\n");
    rebuildWorker();
    const second = workerBuild(copied.site);
    assert.notEqual(second.name, old);
    assert.ok(second.files.includes("extra.txt"));

    // The first load after it still runs the old build, whole, while the new one installs.
    await reloadGame(page);
    assert.equal(await marker(), null, "the old build's page while the new build is not installed");
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await until(() => page.evaluate(async () => Boolean((await navigator.serviceWorker.getRegistration()).waiting)),
      "the new build to be installed", 30000);
    assert.doesNotMatch(await page.evaluate(() => fetch("index.html").then((r) => r.text())), /posy-test-build/,
      "the old build's tab gets the old build's files from its worker");

    await reloadGame(page);
    assert.equal(await marker(), "second");
    const kept = await whenKept(page);
    assert.ok(kept.active.endsWith("/sw.js"));
    assert.deepEqual(kept.caches, [{ name: second.name, files: [...second.files].sort() }], "the old cache is gone");
    assert.equal(await page.evaluate(() => localStorage.getItem("posy:total_hint")), "i:4", "the record is kept");
    assert.equal(await ask(page, "pref", "total_hint"), "i:4");
    await context.close();
  });

  test("a file whose bytes are not the build's is refused: the page stays on the build it has", async () => {
    const context = await served.browser.newContext(desktop);
    const page = await context.newPage();
    await openGame(page, copied.url);
    const build = workerBuild(copied.site).name;
    await whenKept(page);
    // A third build named, but the server still has another file than the one listed (a site copied
    // half-way).
    writeFileSync(join(copied.site, "extra.txt"), "a file of the third build\n");
    rebuildWorker();
    writeFileSync(join(copied.site, "extra.txt"), "a file of no build\n");
    const third = workerBuild(copied.site).name;
    assert.notEqual(third, build);
    // The check for a new worker resolves once it installs; it ends redundant, or installed and waiting.
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const worker = registration.installing || registration.waiting;
      window.posyThirdBuild = worker ? worker.state : "redundant";
      if (worker) worker.addEventListener("statechange", () => (window.posyThirdBuild = worker.state));
    });
    const failed = await until(async () => {
      const state = await page.evaluate(() => window.posyThirdBuild);
      return state === "redundant" || state === "installed" || state === "activated" ? state : null;
    }, "the third build's install to end", 30000) === "redundant";
    assert.equal(failed, true, "the install of the third build fails");
    await reloadGame(page);
    assert.deepEqual((await whenKept(page)).caches.map((c) => c.name), [build]);
    assert.equal(await page.evaluate(() => fetch("extra.txt").then((r) => r.text())), "a file of the second build\n");
    await context.close();
  });
});
