// Writes web/first-frame.txt: the functions of the page's module that its first frame runs, with what
// the menu does while the rest of the module is on its way (the sounds made after the first frame, a
// turn of the screen, the locked cards' panels). The build keeps those in posy.wasm and moves every
// other function to posy.deferred.wasm (cmake/WebSplit.cmake).
//   node web/profile.mjs            (scripts/web profile builds the page first)
// The whole module of the last build (build/web/posy.names.wasm, with the functions' names) is
// instrumented by Binaryen's wasm-split to note each function's first call; a copy of the site with
// that module alone, served on a local port, runs in headless Chromium as a phone and as a desktop
// window; then the module writes down what was called (and the list takes the small functions those
// call directly besides). The list is by name, so it stays good as the code changes: a function added
// later, or one the list misses, is in the deferred part and works the same, only later.
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";

import { ask, desktop, launch, openGame, pagePoint, phone, repo, site, until } from "./test/browser.mjs";
import { serve } from "./serve.mjs";

const whole = join(repo, "build", "web", "posy.names.wasm");
const out = join(repo, "web", "first-frame.txt");
const features = ["--enable-mutable-globals", "--enable-sign-ext"];
const pause = (t) => new Promise((r) => setTimeout(r, t));

// Binaryen's names of the module's functions, by index (imports first), as its symbol maps write them.
function functionNames(wasm) {
  const map = execFileSync("wasm-opt", [wasm, ...features, "--print-function-map"], { encoding: "utf8", maxBuffer: 1 << 28, stdio: ["ignore", "pipe", "ignore"] });
  const names = [];
  for (const line of map.split("\n")) {
    const at = line.indexOf(":");
    if (at > 0) names[Number(line.slice(0, at))] = line.slice(at + 1);
  }
  return names;
}

// The size of each function the module defines, in order: the bodies of its code section.
function bodySizes(wasm) {
  const bytes = readFileSync(wasm);
  let at = 8;
  const leb = () => {
    let value = 0;
    for (let shift = 0; ; shift += 7) {
      const b = bytes[at++];
      value += (b & 127) * 2 ** shift;
      if (!(b & 128)) return value;
    }
  };
  while (at < bytes.length) {
    const id = bytes[at++];
    const length = leb();
    const end = at + length;
    if (id === 10) {
      const sizes = [];
      for (let n = leb(); n > 0; n--) {
        const size = leb();
        sizes.push(size);
        at += size;
      }
      return sizes;
    }
    at = end;
  }
  throw new Error(`${wasm} has no code`);
}

// Every function the kept ones call directly whose body is at most `small` bytes, and so on: the
// small helpers a branch of them takes at one load and not at another cost little beside them.
function withSmallCallees(wasm, kept, sizeOf, small) {
  const graph = execFileSync("wasm-opt", [wasm, ...features, "--print-call-graph"],
    { encoding: "utf8", maxBuffer: 1 << 28, stdio: ["ignore", "pipe", "ignore"] });
  const calls = new Map();
  for (const m of graph.matchAll(/^ {2}"([^"]+)" -> "([^"]+)"/gm)) {
    if (!calls.has(m[1])) calls.set(m[1], []);
    calls.get(m[1]).push(m[2]);
  }
  const all = new Set(kept);
  const work = [...kept];
  while (work.length) {
    for (const callee of calls.get(work.pop()) || []) {
      if (all.has(callee) || !(sizeOf.get(callee) <= small)) continue;
      all.add(callee);
      work.push(callee);
    }
  }
  return [...all];
}

// The site with the instrumented module in place of both parts (and no compressed copies, which are
// of the split module).
function instrumentedSite(dir) {
  for (const entry of readdirSync(site, { recursive: true })) {
    const from = join(site, entry);
    if (statSync(from).isDirectory() || /\.(br|gz)$/.test(entry) || /^posy(\.deferred)?\.wasm$/.test(entry)) continue;
    mkdirSync(dirname(join(dir, entry)), { recursive: true });
    copyFileSync(from, join(dir, entry));
  }
  execFileSync("wasm-split", [whole, "--instrument", ...features, "-o", join(dir, "posy.wasm")]);
}

// The first call of every function, as the instrumented module noted it: an 8-byte hash of the
// module, then for each function it defines, in order, the moment of its first call (0: never).
async function firstCalls(page) {
  return page.evaluate(() => {
    const exports = window.Module.asm;
    const memory = Object.values(exports).find((e) => e instanceof WebAssembly.Memory);
    const size = 1 << 20;
    const at = window.Module._malloc(size);
    const n = exports.__write_profile(at, size);
    return Array.from(new Uint32Array(memory.buffer.slice(at + 8, at + n)));
  });
}

// What a player does on the menu while the rest of the module arrives, on a screen of that shape.
async function useTheMenu(page, shape) {
  // The sounds are made one per animation frame after the first frame.
  await pause(3000);
  // The locked cards, each opening a panel that is closed again, and the title.
  const tap = async (path) => {
    const place = path && (await ask(page, "node", path));
    if (!place) return;
    const p = await pagePoint(page, place);
    await page.touchscreen.tap(p.x, p.y);
    await pause(600);
  };
  for (const path of ["Canvas/Modes/BtnModeExtra/Locked", "Canvas/Modes/BtnModeBreakIce/Locked"]) {
    await tap(path);
    await tap(await ask(page, "find", "BtnClose"));
  }
  await tap("Canvas/Title/Name");
  // Turned, slowly and then quickly (the resizes one upon the other before a frame takes them).
  const sideways = { width: shape.viewport.height, height: shape.viewport.width };
  for (const wait of [1000, 1000, 0, 0, 0, 1000]) {
    await page.setViewportSize((await page.viewportSize()).width === shape.viewport.width ? sideways : shape.viewport);
    await pause(wait);
  }
  const scene = (await ask(page, "dump")).split("\n")[0];
  if (!/^dump scene "01-Mode"/.test(scene)) throw new Error(`the menu's use left the menu: ${scene}`);
}

const dir = mkdtempSync(join(tmpdir(), "posy-profile-"));
try {
  instrumentedSite(dir);
  const names = functionNames(whole);
  const { server, url } = await serve(dir);
  const browser = await launch();
  try {
    // As a phone and as a desktop window (each lays the menu out its own way), twice each, at the bare
    // address and with the options it takes: what the menu runs early at one load and not at another
    // (an advert that arrives by then) is kept.
    let calls = null;
    for (const [shape, query] of [[phone, ""], [desktop, "?seed=1&ads=instant"], [phone, "?seed=7"], [desktop, ""]]) {
      const context = await browser.newContext({ ...shape, serviceWorkers: "block" });
      const page = await context.newPage();
      await openGame(page, url, query);
      await until(() => page.evaluate(() => window.posyCode && window.posyCode.ready), "the module to start");
      await useTheMenu(page, shape);
      const these = await firstCalls(page);
      calls = calls ? calls.map((t, i) => t || these[i]) : these;
      await context.close();
    }
    const imported = names.length - calls.length;
    if (imported < 0) throw new Error("the instrumented module defines more functions than the whole one");
    const sizes = bodySizes(whole);
    const sizeOf = new Map(sizes.map((size, i) => [names[imported + i], size]));
    const called = [];
    calls.forEach((t, i) => {
      if (t !== 0) called.push(names[imported + i]);
    });
    const kept = withSmallCallees(whole, called, sizeOf, 100).sort();
    const text = "# The functions of the page's module that its first frame and the menu run before the rest of the\n" +
      "# module arrives (and the small ones they call), by Binaryen's names: the build keeps them in\n" +
      "# posy.wasm (cmake/WebSplit.cmake).\n" +
      "# Made by scripts/web profile; a function it does not name works the same, from posy.deferred.wasm.\n" +
      kept.join("\n") + "\n";
    writeFileSync(out, text);
    console.log(`posy: ${called.length} of ${calls.length} functions run before the rest of the module is needed, ` +
      `${kept.length - called.length} small ones they call besides: ${out}`);
  } finally {
    await browser.close();
    server.close();
  }
} finally {
  rmSync(dir, { recursive: true, force: true });
}
