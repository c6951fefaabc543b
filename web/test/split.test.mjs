// The page's module in two parts, in headless Chromium: posy.wasm, what the menu's first frame runs,
// and posy.deferred.wasm, the rest, fetched after the first frame (cmake/WebSplit.cmake).
//   cd web && npm test          (after scripts/web build; scripts/web test does both)
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { ask, desktop, openGame, pagePoint, phone, repo, servedPage, servedSiteCopy, until } from "./browser.mjs";

const served = servedPage({ before, after });

// The classic tutorial played from the menu (a fresh record): its first two lines, the tap on the
// classic card, left out when the card is tapped by hand.
const tutorial = readFileSync(join(repo, "scripts", "samples", "tutorial-to-game.txt"), "utf8");
const afterTheCard = tutorial.replace(/^[\s\S]*?click Canvas\/Modes\/Main\/BtnModeClassic\n/, "");

// Holds back the page's fetch of the rest of the module until release(); the blocking request a
// stand-in makes, when the game needs the rest early, goes through. heldAt: the page's clock when the
// fetch was asked for.
async function holdTheRest(page) {
  let open;
  const gate = new Promise((r) => { open = r; });
  const state = { held: 0, heldAt: null, blocking: 0, release: () => open() };
  await page.route((u) => new URL(u).pathname.endsWith("/posy.deferred.wasm"), async (route) => {
    if (route.request().resourceType() !== "fetch") {
      state.blocking++;
      await route.continue();
      return;
    }
    state.held++;
    state.heldAt = await page.evaluate(() => performance.now()).catch(() => null);
    await gate;
    await route.continue().catch(() => {});
  });
  return state;
}

const codeState = (page) => page.evaluate(() => window.posyCode);
const sceneOf = async (page) => /^dump scene "([^"]+)"/.exec(await ask(page, "dump"))?.[1];

async function tap(page, path) {
  const place = await ask(page, "node", path);
  assert.ok(place, `${path} is on the screen`);
  const at = await pagePoint(page, place);
  await page.touchscreen.tap(at.x, at.y);
}

describe("the module in two parts", () => {
  test("the menu comes up on the primary part alone and plays on with the rest of the code held back, which is asked for after the first frame; then a mode plays", async () => {
    for (const shape of [phone, desktop]) {
      const context = await served.browser.newContext(shape);
      const page = await context.newPage();
      const rest = await holdTheRest(page);
      const first = await openGame(page, served.url, "?seed=1");
      assert.equal(await sceneOf(page), "01-Mode");
      await until(() => rest.held > 0, "the page to ask for the rest of its code");
      assert.ok(rest.heldAt >= first, `the rest is asked for after the first frame (at ${rest.heldAt} ms, first frame at ${first} ms)`);
      const code = await codeState(page);
      assert.equal(code.early, 0, "the menu's first frame needs none of the rest (else web/first-frame.txt is stale: " +
        `scripts/web profile): ${page.posyLog.filter((l) => /^posy: the game needs/.test(l)).join("; ")}`);
      assert.equal(code.ready, false, "the rest is not in while it is held back");
      assert.equal(rest.blocking, 0);
      // A locked card tapped and its panel closed: the menu plays on, whatever of the rest it needs.
      await tap(page, "Canvas/Modes/BtnModeExtra/Locked");
      await until(() => ask(page, "find", "BtnClose"), "the locked card's panel");
      await page.waitForTimeout(300);
      await tap(page, await ask(page, "find", "BtnClose"));
      await until(async () => !(await ask(page, "find", "BtnClose")), "the panel to close");
      assert.equal(await sceneOf(page), "01-Mode");

      rest.release();
      await until(async () => (await codeState(page)).ready, "the rest of the code to start");
      assert.equal(await ask(page, "script", tutorial), "0");
      assert.equal(await sceneOf(page), "02-Demo", "the tutorial played through into the game");
      assert.equal(await ask(page, "pref", "cstut"), "i:1");
      await context.close();
    }
  });

  test("a mode tapped open before the rest of the code has arrived starts the rest on the spot, and plays", async () => {
    const context = await served.browser.newContext(desktop);
    const page = await context.newPage();
    const rest = await holdTheRest(page);
    await openGame(page, served.url, "?seed=1");
    await until(() => rest.held > 0, "the page to ask for the rest of its code");
    await page.waitForTimeout(200);
    await tap(page, "Canvas/Modes/Main/BtnModeClassic");
    await until(async () => (await sceneOf(page)) === "02-DemoTut", "the classic tutorial to open");
    const code = await codeState(page);
    assert.equal(code.ready, true);
    assert.equal(code.early, 1, "started once, by the first call that needed it");
    assert.equal(rest.blocking, 1);
    assert.ok(page.posyLog.some((l) => /needs the rest of its code before it has arrived/.test(l)), page.posyLog.join("\n"));
    // The fetch held back arrives late and changes nothing.
    rest.release();
    await page.waitForTimeout(300);
    assert.equal(await ask(page, "script", afterTheCard), "0");
    assert.equal(await sceneOf(page), "02-Demo", "the tutorial played through into the game");
    assert.equal((await codeState(page)).early, 1);
    assert.equal(await page.evaluate(() => window.posyFailure), undefined);
    await context.close();
  });

  describe("a list of the first frame's functions that names none of them", () => {
    // The build's module cut again as the build does, on an empty list: everything in the rest.
    const copied = servedSiteCopy({ before, after }, {
      copy: { preserveTimestamps: true, filter: (f) => !/posy(\.deferred)?\.wasm\.(br|gz)$/.test(f) },
      prepare: (copy, work) => {
        cpSync(join(repo, "build", "web", "posy.names.wasm"), join(copy, "posy.wasm"));
        writeFileSync(join(work, "empty.txt"), "# nothing\n");
        execFileSync("cmake", [`-DSITE=${copy}`, `-DNAMES=${join(work, "names.wasm")}`, `-DKEEP=${join(work, "empty.txt")}`,
          "-DWASM_SPLIT=wasm-split", "-P", join(repo, "cmake", "WebSplit.cmake")], { encoding: "utf8" });
      },
    });

    test("only costs time: the rest starts at the first call, and the game plays", async () => {
      const context = await served.browser.newContext({ ...desktop, serviceWorkers: "block" });
      const page = await context.newPage();
      await openGame(page, copied.url, "?seed=1");
      assert.equal(await sceneOf(page), "01-Mode");
      const code = await codeState(page);
      assert.deepEqual([code.ready, code.early, code.failed], [true, 1, null]);
      assert.equal(await ask(page, "script", tutorial), "0");
      assert.equal(await sceneOf(page), "02-Demo", "the tutorial played through into the game");
      await context.close();
    });
  });

  describe("a rest of another build", () => {
    // The same rest, but naming another build's primary part for what it takes from it.
    const copied = servedSiteCopy({ before, after }, {
      copy: { filter: (f) => !/posy\.deferred\.wasm\.(br|gz)$/.test(f) },
      prepare: (copy) => {
        const file = join(copy, "posy.deferred.wasm");
        const text = readFileSync(file).toString("latin1");
        const build = /posy-first-([0-9a-f]{16})/.exec(text)?.[1];
        assert.ok(build, "the rest names its build");
        const other = build.replace(/./g, (c) => (c === "0" ? "1" : "0"));
        writeFileSync(file, Buffer.from(text.split(`posy-first-${build}`).join(`posy-first-${other}`), "latin1"));
      },
    });

    test("is refused, fetched or needed early, and never joined to this build's module", async () => {
      const context = await served.browser.newContext({ ...desktop, serviceWorkers: "block" });
      const page = await context.newPage();
      await openGame(page, copied.url, "?seed=1");
      assert.equal(await sceneOf(page), "01-Mode");
      await until(async () => (await codeState(page)).failed, "the page to look at the rest it fetched");
      const code = await codeState(page);
      assert.equal(code.ready, false);
      assert.match(code.failed, /not of this build/);
      // The game needs it now: it stops, saying why, instead of calling into the wrong code.
      await tap(page, "Canvas/Modes/Main/BtnModeClassic");
      await until(() => page.evaluate(() => window.posyFailure), "the page to say it cannot go on");
      assert.match(await page.evaluate(() => window.posyFailure), /posy\.deferred\.wasm is not of this build/);
      assert.equal((await codeState(page)).ready, false);
      await context.close();
    });
  });
});
