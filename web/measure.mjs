// The page's size and speed in headless Chromium (Debian's), printed as text, the same way each run:
//   - per profile (a desktop window on the loopback; a phone on a mobile network; a phone on 3G),
//     over several loads each in a fresh browser context (nothing cached, no storage):
//       the bytes transferred before the first frame and in all, as Chromium's network counts them;
//       the first frame, the moment the rest of the module is in (posy.deferred.wasm, fetched after
//       the first frame), the moment every sheet of art is in, the moment the network goes idle
//       (ms after navigation: median, min and max);
//       then the second visit with the network off (reload once the page's service worker is ready);
//   - on the desktop, also the bytes the server sent, file by file, and the time between frames
//     while matches play (pairs tapped one after another by touch), as the page sees it
//     (requestAnimationFrame) and as the game's loop counts its own step and draw.
//   node web/measure.mjs [--loads N] [--profile phone|3g|desktop|all] [--ratio R] [--https]
// --https serves the page over HTTPS, as a phone reaches it on the internet, with a certificate made
// on the spot that this Chromium is told to trust (by its key's hash): over HTTPS Chromium also
// takes the brotli-compressed files, which it never asks for over plain HTTP.
// (scripts/web measure builds the page first). Nothing here passes or fails: it prints what it saw.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import {
  ask, boardOf, countOf, desktop, launch, openGame, pagePoint, phone, site, startServer, until,
} from "./test/browser.mjs";
import { serve } from "./serve.mjs";
import { certificate } from "./tls.mjs";

const args = process.argv.slice(2);
const option = (name, def) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : def;
};
const loads = Math.max(1, Number(option("--loads", 5)));
const ratio = Number(option("--ratio", desktop.deviceScaleFactor));
const chosen = option("--profile", "all");
const https = args.includes("--https");

// Throughputs in bytes per second, as CDP takes them; a CPU four times slower than this machine's.
const kbit = 1000 / 8;
const profiles = {
  desktop: { what: "desktop window, loopback network, full speed", context: { ...desktop, deviceScaleFactor: ratio } },
  phone: {
    what: "phone on a mobile network: 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up, CPU / 4",
    context: phone,
    network: { latency: 150, downloadThroughput: 1600 * kbit, uploadThroughput: 750 * kbit, connectionType: "cellular4g" },
    cpu: 4,
  },
  "3g": {
    what: "phone on 3G: 300 ms round trip, 700 kbit/s down, 700 kbit/s up, CPU / 4",
    context: phone,
    network: { latency: 300, downloadThroughput: 700 * kbit, uploadThroughput: 700 * kbit, connectionType: "cellular3g" },
    cpu: 4,
  },
};
if (chosen !== "all" && !profiles[chosen]) {
  console.error(`no profile "${chosen}": give phone, 3g, desktop or all`);
  process.exit(2);
}
const names = chosen === "all" ? ["desktop", "phone", "3g"] : [chosen];

// A page that streams its art in after the first frame lists the files in files.json and sets
// window.posyAllArtMs when all have arrived; without it, all the art comes before the first frame.
const streams = existsSync(join(site, "files.json"));
const slow = 240000; // long enough for the whole game over 3G with the CPU slowed

const stat = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return { mean: s.reduce((a, b) => a + b, 0) / s.length, median: at(0.5), p95: at(0.95), min: s[0], max: s[s.length - 1] };
};
const ms = (x) => `${x.toFixed(1)} ms`;
const kib = (b) => `${(b / 1024).toFixed(0)} KiB`;
const mb = (b) => `${kib(b)} = ${(b / 1e6).toFixed(2)} MB`;
const spread = (xs, unit = ms) => {
  const s = stat(xs);
  return `median ${unit(s.median)} (min ${unit(s.min)}, max ${unit(s.max)})`;
};
const pause = (t) => new Promise((r) => setTimeout(r, t));

// Chromium's own account of one page's requests and those of the workers it starts, from the
// DevTools protocol: for each request its file, the bytes it took on the wire (encodedDataLength,
// headers included), when it finished (CDP's monotonic seconds) and the pieces it arrived in, for
// the bytes in by a given moment. Chromium slows only the targets it is told to slow, and a service
// worker fetches on a target of its own: so every worker the page starts is held at its start, given
// the same network and CPU as the page, and let go (each target gets the whole bandwidth of its own,
// as Chromium shapes them apart: a worker that fetches while the page does is not slowed by it).
async function watchNetwork(cdp, profile) {
  const requests = new Map(); // target and requestId -> { file, bytes, done, failed, end, pieces: [[t, bytes]] }
  let clock = null; // wall seconds minus monotonic seconds, from the page's own first request
  let last = 0; // wall ms of the latest network event, to tell when it has gone quiet
  let offline = false;
  const conditions = () => ({ offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1, ...profile.network });
  const take = (target, method, e) => {
    const r = requests.get(`${target} ${e.requestId}`);
    if (method === "Network.requestWillBeSent") {
      // (A worker made from the page's own text, blob: or data:, is no download, and never finishes as one.)
      if (!/^https?:/.test(e.request.url)) return;
      if (clock === null && target === "page") clock = e.wallTime - e.timestamp;
      const file = (new URL(e.request.url).pathname.replace(/^\//, "") || "index.html") +
        (target === "page" ? "" : " (worker)");
      requests.set(`${target} ${e.requestId}`, { file, bytes: 0, done: false, failed: false, end: e.timestamp, pieces: [] });
    } else if (!r) {
      return;
    } else if (method === "Network.dataReceived") {
      r.bytes += e.encodedDataLength;
      r.pieces.push([e.timestamp, e.encodedDataLength]);
    } else if (method === "Network.loadingFinished") {
      Object.assign(r, { bytes: e.encodedDataLength, done: true, end: e.timestamp });
    } else if (method === "Network.loadingFailed") {
      Object.assign(r, { done: true, failed: true, end: e.timestamp });
    } else {
      return;
    }
    last = Date.now();
  };
  for (const method of ["Network.requestWillBeSent", "Network.dataReceived", "Network.loadingFinished", "Network.loadingFailed"]) {
    cdp.on(method, (e) => take("page", method, e));
  }
  const workers = [];
  let id = 0;
  const tell = (sessionId, method, params = {}) =>
    cdp.send("Target.sendMessageToTarget", { sessionId, message: JSON.stringify({ id: ++id, method, params }) });
  const slowDown = async (send) => {
    await send("Network.enable");
    await send("Network.emulateNetworkConditions", conditions());
    if (profile.cpu) await send("Emulation.setCPUThrottlingRate", { rate: profile.cpu });
  };
  cdp.on("Target.attachedToTarget", async (e) => {
    const send = (method, params) => tell(e.sessionId, method, params);
    workers.push(send);
    try {
      await slowDown(send);
    } finally {
      if (e.waitingForDebugger) await send("Runtime.runIfWaitingForDebugger");
    }
  });
  cdp.on("Target.receivedMessageFromTarget", (e) => {
    const m = JSON.parse(e.message);
    if (m.method) take(e.sessionId, m.method, m.params);
  });
  await slowDown((method, params) => cdp.send(method, params));
  await cdp.send("Target.setAutoAttach", { autoAttach: true, waitForDebuggerOnStart: true, flatten: false });
  return {
    requests,
    busy: () => [...requests.values()].some((r) => !r.done),
    quietFor: () => Date.now() - last,
    // No network at all for the page and its workers, those running and those yet to start.
    async goOffline() {
      offline = true;
      await cdp.send("Network.emulateNetworkConditions", conditions());
      for (const send of workers) await send("Network.emulateNetworkConditions", conditions());
    },
    // A CDP timestamp as ms after the page's navigation began (its performance.timeOrigin).
    pageMs: (t, origin) => (t + clock) * 1000 - origin,
    // The bytes of every request that were in by that moment (ms after navigation): a finished
    // request counts whole, one under way the pieces received by then.
    bytesBy(moment, origin) {
      let n = 0;
      for (const r of requests.values()) {
        if (r.done && this.pageMs(r.end, origin) <= moment) n += r.bytes;
        else n += r.pieces.filter(([t]) => this.pageMs(t, origin) <= moment).reduce((a, [, b]) => a + b, 0);
      }
      return n;
    },
  };
}

// The page's first frame, ms after its navigation began, once it has come (asked every 100 ms), with
// the page's performance.timeOrigin; not that of the document before it (whose timeOrigin was
// `before`). Asked through the
// DevTools protocol: Playwright's own waiting would first put its helper script (some 330 KB) into
// the page, and compiling it on the page's thread slows the very start being measured (by some 40 ms
// with the CPU slowed), which no player's page does.
async function firstFrame(cdp, before) {
  const expression = "[window.posyFirstFrameMs, window.posyFailure, performance.timeOrigin]";
  for (const end = Date.now() + slow; Date.now() < end; await pause(100)) {
    // (Between two documents there is no context to ask in: asked again.)
    const answer = await cdp.send("Runtime.evaluate", { expression, returnByValue: true }).catch(() => null);
    const [ms, failure, origin] = answer?.result?.value ?? [];
    if (origin === undefined || origin === before) continue;
    if (failure != null) throw new Error(`the game did not start: ${failure}`);
    if (ms != null) return { ms, origin };
  }
  throw new Error("no first frame in time");
}

// Waits until no request has been under way for a second (the page may still start one after its
// first frame, so a moment of quiet is not enough).
async function networkIdle(net) {
  const end = Date.now() + slow;
  while ((net.busy() || net.quietFor() < 1000) && Date.now() < end) await pause(100);
}

// One fresh load under a profile: a new context (empty cache and storage) with the profile's network
// and CPU set before the page navigates, so the whole load is slowed.
async function freshLoad(browser, url, profile) {
  const context = await browser.newContext(profile.context);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const net = await watchNetwork(cdp, profile);
  try {
    await page.goto(url, { waitUntil: "commit", timeout: slow });
    const { ms: first, origin } = await firstFrame(cdp, null);
    const early = net.bytesBy(first, origin);
    await networkIdle(net);
    let art = first;
    if (streams) {
      art = await page.waitForFunction(() => window.posyAllArtMs, null, { timeout: slow }).then(
        (h) => h.jsonValue(), () => NaN);
    }
    // The rest of the module (fetched after the first frame), and how often the game needed it before.
    const code = await page.evaluate(() => ({ ms: window.posyCodeMs ?? NaN, early: window.posyCode?.early ?? 0 }));
    const ends = [...net.requests.values()].map((r) => net.pageMs(r.end, origin));
    const idle = Math.max(...ends);
    const files = [...net.requests.values()].map((r) => ({ ...r, at: net.pageMs(r.end, origin) }));
    const total = files.reduce((n, r) => n + r.bytes, 0);
    const offline = await secondVisit(page, context, cdp, net, origin);
    return { first, early, code, art, idle, total, files, offline };
  } finally {
    await context.close();
  }
}

// The second visit with the network off: once the page's service worker is ready, the page reloads
// with no network at all; its first frame then (ms after that navigation), or why there is none.
async function secondVisit(page, context, cdp, net, before) {
  const worker = await page.evaluate(async () => {
    if (!navigator.serviceWorker) return false;
    const registrations = await navigator.serviceWorker.getRegistrations();
    if (registrations.length === 0) return false;
    await navigator.serviceWorker.ready;
    return true;
  });
  if (!worker) return { none: "no service worker" };
  await context.setOffline(true);
  await net.goOffline();
  try {
    await page.reload({ waitUntil: "commit", timeout: slow });
    return { first: (await firstFrame(cdp, before)).ms };
  } catch (e) {
    return { none: `offline, the page did not come up: ${e.message.split("\n")[0]}` };
  }
}

function report(name, profile, runs) {
  console.log(`\n${name}: ${profile.what}, ${profile.context.viewport.width}x${profile.context.viewport.height} ` +
    `x${profile.context.deviceScaleFactor}, ${runs.length} fresh loads`);
  console.log("  files of the first load (bytes on the wire, finished at ms after navigation):");
  for (const f of [...runs[0].files].sort((a, b) => a.at - b.at)) {
    const state = f.failed ? "  failed" : f.done ? "" : "  unfinished";
    console.log(`    ${f.file.padEnd(18)} ${kib(f.bytes).padStart(10)}  ${ms(f.at).padStart(11)}${state}`);
  }
  const line = (what, xs, unit) => console.log(`  ${what.padEnd(26)} ${spread(xs, unit)}`);
  line("bytes before first frame", runs.map((r) => r.early), mb);
  line("bytes in all", runs.map((r) => r.total), mb);
  line("first frame", runs.map((r) => r.first));
  const rest = runs.map((r) => r.code.ms);
  if (!rest.some(Number.isNaN)) line("rest of the code in", rest);
  const needed = runs.filter((r) => r.code.early > 0).length;
  if (needed) console.log(`  ${"rest needed early".padEnd(26)} at ${needed} of ${runs.length} loads (web/first-frame.txt is stale?)`);
  const art = runs.map((r) => r.art);
  if (!streams) line("all art in (first frame)", art);
  else if (art.some(Number.isNaN)) console.log(`  ${"all art in".padEnd(26)} not signalled (no window.posyAllArtMs)`);
  else line("all art in", art);
  line("network idle", runs.map((r) => r.idle));
  const none = runs.find((r) => r.offline.none);
  if (none) console.log(`  ${"second visit offline".padEnd(26)} ${none.offline.none}`);
  else line("second visit offline", runs.map((r) => r.offline.first));
}

// The bytes the server sent, file by file, for one load on the desktop (what a host would be billed).
async function served(browser, url, sent) {
  const context = await browser.newContext(profiles.desktop.context);
  const page = await context.newPage();
  sent.clear();
  await openGame(page, url, "?scene=02-Demo&seed=7");
  await page.waitForLoadState("networkidle");
  await context.close();
  let total = 0;
  console.log("\ntransferred by the server (gzip where it helps), one desktop load:");
  for (const [path, bytes] of [...sent.entries()].sort((a, b) => b[1] - a[1])) {
    total += bytes;
    console.log(`  ${path.padEnd(18)} ${kib(bytes).padStart(10)}`);
  }
  console.log(`  ${"total".padEnd(18)} ${kib(total).padStart(10)} (${(total / 1e6).toFixed(2)} MB)`);
}

// A match played by touch on the desktop: pairs tapped one after another while the page records its
// frames.
async function play(browser, url) {
  const context = await browser.newContext(profiles.desktop.context);
  const page = await context.newPage();
  await openGame(page, url, "?scene=02-Demo&seed=7");
  await until(() => ask(page, "pair"), "the deal");
  const before = await ask(page, "frames");
  await page.evaluate(() => {
    window.posyFrames = [];
    let last = performance.now();
    const tick = (t) => {
      window.posyFrames.push(t - last);
      last = t;
      if (window.posyFrames !== null) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  const pairs = 8;
  for (let i = 0; i < pairs; i++) {
    const pair = await until(() => ask(page, "pair"), "a joinable pair");
    const [r0, c0, r1, c1] = pair.split(" ").map(Number);
    const board = boardOf(await ask(page, "dump"));
    const picture = board[board.length - 1 - r0][c0];
    const left = countOf(board, picture);
    for (const [r, c] of [[r0, c0], [r1, c1]]) {
      const p = await pagePoint(page, await ask(page, "tile", r, c));
      await page.touchscreen.tap(p.x, p.y);
    }
    await until(async () => countOf(boardOf(await ask(page, "dump")), picture) === left - 2, "the pair to vanish");
  }
  await until(() => ask(page, "pair"), "the last move to end");
  const frames = await page.evaluate(() => {
    const f = window.posyFrames.slice(1);
    window.posyFrames = null;
    return f;
  });
  const d = stat(frames);
  console.log(`\nframes while ${pairs} pairs were tapped and removed (${frames.length} frames): interval mean ${ms(d.mean)}, ` +
    `median ${ms(d.median)}, 95th percentile ${ms(d.p95)}, longest ${ms(d.max)}`);
  const loop = (text) => Object.fromEntries(text.split(" ").reduce((kv, w, i, a) => (i % 2 ? kv : [...kv, [w, Number(a[i + 1])]]), []));
  const b = loop(before);
  const a = loop(await ask(page, "frames"));
  const steps = a.steps - b.steps;
  const draws = a.draws - b.draws;
  console.log(`the game's loop meanwhile: ${steps} steps, ${draws} drawn; a step ${ms((a.stepMs - b.stepMs) / steps)} ` +
    `with its draw, a draw ${ms((a.drawMs - b.drawMs) / draws)} (longest so far ${ms(a.maxDrawMs)})`);
  await context.close();
}

// Over HTTPS: a certificate for 127.0.0.1, and Chromium told to trust the hash of its public key.
async function secureServer() {
  const tls = certificate(mkdtempSync(join(tmpdir(), "posy-measure-tls-")), { names: ["localhost"], addresses: ["127.0.0.1"] });
  const der = execFileSync("openssl", ["x509", "-noout", "-pubkey"], { input: tls.cert }).toString();
  const key = execFileSync("openssl", ["pkey", "-pubin", "-outform", "der"], { input: der });
  const hash = execFileSync("openssl", ["dgst", "-sha256", "-binary"], { input: key }).toString("base64");
  return { ...(await serve(site, { tls })), trust: [`--ignore-certificate-errors-spki-list=${hash}`] };
}

const { server, url, sent, trust = [] } = https ? await secureServer() : await startServer();
const browser = await launch(trust);
try {
  console.log(`the page in ${site}${streams ? " (its art streamed in after the first frame, files.json)" : ""}, ` +
    `served at ${url}`);
  for (const name of names) {
    const runs = [];
    for (let i = 0; i < loads; i++) runs.push(await freshLoad(browser, url, profiles[name]));
    report(name, profiles[name], runs);
  }
  if (names.includes("desktop")) {
    await served(browser, url, sent);
    await play(browser, url);
  }
} finally {
  await browser.close();
  server.close();
}
