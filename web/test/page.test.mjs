// The web page in a real browser: Debian's Chromium, headless, on the page served from a local port.
//   cd web && npm test          (after scripts/web build; scripts/web test does both)
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { after, before, describe, test } from "node:test";

import {
  ask, boardOf, countOf, desktop, holdBack, launchWithProfile, openGame, pagePoint, phone, repo, servedPage, site, until,
  waitFirstFrame,
} from "./browser.mjs";

let url;
let browser;
servedPage({ before, after }, (served) => ({ url, browser } = served));

// The canvas as the page lays it out: its CSS box, its pixel buffer and the screen's pixel ratio.
function canvasLayout(page) {
  return page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, pixelsW: c.width, pixelsH: c.height,
      ratio: window.devicePixelRatio, viewW: window.innerWidth, viewH: window.innerHeight };
  });
}

// The board's tiles at its four corners all lie on the canvas.
async function assertBoardWhole(page, layout) {
  for (const [r, c] of [[1, 1], [1, 15], [8, 1], [8, 15]]) {
    const place = await ask(page, "tile", r, c);
    assert.ok(place, `the tile at ${r} ${c} is shown`);
    const [x, y] = place.split(" ").map(Number);
    assert.ok(x > 0 && x < layout.width && y > 0 && y < layout.height, `tile ${r} ${c} at ${place} is on the canvas`);
  }
}

// Taps the first pair a line joins, one tile with a touch and one with a click, and waits for the
// pair to vanish from the board.
async function tapAPairAway(page) {
    const pair = await until(() => ask(page, "pair"), "a joinable pair once the deal is over");
    const [r0, c0, r1, c1] = pair.split(" ").map(Number);
    const before = boardOf(await ask(page, "dump"));
    const rows = before.length;
    const picture = before[rows - 1 - r0][c0];
    assert.equal(before[rows - 1 - r1][c1], picture, "the pair shows one picture");
    const first = await pagePoint(page, await ask(page, "tile", r0, c0));
    const second = await pagePoint(page, await ask(page, "tile", r1, c1));
    await page.touchscreen.tap(first.x, first.y);
    await page.mouse.click(second.x, second.y);
    const afterwards = await until(async () => {
      const b = boardOf(await ask(page, "dump"));
      return countOf(b, picture) === countOf(before, picture) - 2 ? b : null;
    }, "the pair to vanish");
    assert.equal(afterwards.flat().filter((n) => n >= 0).length, before.flat().filter((n) => n >= 0).length - 2);
}

// A sheet's pixels as libwebp's own decoder (Debian's dwebp) makes them: width, height and the
// SHA-256 of the RGBA bytes, row after row from the top.
function referencePixels(file) {
  const dir = mkdtempSync(join(tmpdir(), "posy-dwebp-"));
  try {
    const out = join(dir, "sheet.pam");
    execFileSync("dwebp", [file, "-pam", "-o", out], { stdio: "ignore" });
    const pam = readFileSync(out);
    const end = pam.indexOf("ENDHDR\n") + "ENDHDR\n".length;
    const header = pam.subarray(0, end).toString();
    const width = Number(/WIDTH (\d+)/.exec(header)[1]), height = Number(/HEIGHT (\d+)/.exec(header)[1]);
    assert.match(header, /DEPTH 4/, `${file} decodes with its alpha`);
    return { width, height, sha256: createHash("sha256").update(pam.subarray(end)).digest("hex") };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

describe("the page", () => {
  test("hands the game every sheet exactly as libwebp decodes it: straight alpha, soft shadows unbanded", async () => {
    const context = await browser.newContext(desktop);
    const page = await context.newPage();
    // Every sheet's pixels the game takes, from the first frame on (the module's own sheets, decoded
    // while it compiled, and the streamed flowers of the mode, decoded when the game asked for them).
    await page.addInitScript(() => {
      let module;
      window.posyTaken = [];
      Object.defineProperty(window, "Module", {
        configurable: true,
        get: () => module,
        set: (m) => {
          module = m;
          const sheets = m && m.posySheets;
          if (!sheets || sheets.watched) return;
          sheets.watched = true;
          const take = sheets.take;
          sheets.take = (path) => {
            const width = sheets.width(path), height = sheets.height(path);
            const pixels = take(path);
            window.posyTaken.push(crypto.subtle.digest("SHA-256", pixels).then((d) => ({
              path, width, height, sha256: Array.from(new Uint8Array(d), (b) => b.toString(16).padStart(2, "0")).join(""),
            })));
            return pixels;
          };
        },
      });
    });
    await openGame(page, url, "?scene=02-Demo&seed=7");
    await until(() => page.evaluate(() => window.posyStreamed?.done === window.posyStreamed?.files), "every streamed file");
    assert.equal(await page.evaluate(() => window.Module.posySheets.where), "worker", "decoded off the page's thread");
    const taken = await page.evaluate(() => Promise.all(window.posyTaken));
    const paths = taken.map((t) => t.path);
    assert.ok(paths.includes("/assets/ui-0.webp"), `the interface sheet is among ${paths}`);
    assert.ok(paths.some((p) => /^\/assets\/flowers-\d+\.webp$/.test(p)), `a streamed flower sheet is among ${paths}`);
    for (const t of taken) {
      // The streamed sheets are in the site's folder, the module's own beside it (build/web/assets/first).
      const streamed = join(site, t.path);
      const want = referencePixels(existsSync(streamed) ? streamed : join(site, "..", "assets", "first", basename(t.path)));
      assert.deepEqual({ path: t.path, width: t.width, height: t.height, sha256: t.sha256 }, { path: t.path, ...want },
        `${t.path}: the game's pixels are libwebp's`);
    }
    await context.close();
  });

  test("starts on the menu, fills the window at the screen's density and hides its loading bar", async () => {
    const context = await browser.newContext(desktop);
    const page = await context.newPage();
    await openGame(page, url);
    assert.match(await ask(page, "dump"), /^dump scene "01-Mode"/);
    const layout = await canvasLayout(page);
    assert.deepEqual([layout.left, layout.top, layout.width, layout.height], [0, 0, layout.viewW, layout.viewH]);
    assert.equal(layout.ratio, 2);
    assert.deepEqual([layout.pixelsW, layout.pixelsH], [layout.width * 2, layout.height * 2]);
    assert.equal(await page.locator("#loading").isVisible(), false);
    await context.close();
  });

  test("a tapped pair of equal flowers that a line joins vanishes: one tap a touch, one a click", async () => {
    const context = await browser.newContext(desktop);
    const page = await context.newPage();
    await openGame(page, url, "?scene=02-Demo&seed=7");
    await tapAPairAway(page);
    await context.close();
  });

  test("takes no steps and hardly an animation frame while nothing is due, and wakes at a tap", async () => {
    const context = await browser.newContext(desktop);
    // Counts the animation frames the page asks the browser for.
    await context.addInitScript(() => {
      window.posyAnimationFrames = 0;
      const real = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (cb) => real((t) => {
        window.posyAnimationFrames++;
        cb(t);
      });
    });
    const page = await context.newPage();
    await openGame(page, url, "?ads=never");
    const steps = async () => Number((await ask(page, "frames")).split(" ")[1]);
    const frames = () => page.evaluate(() => window.posyAnimationFrames);
    let last = -1;
    await until(async () => {
      const s = await steps();
      const still = s === last;
      last = s;
      await page.waitForTimeout(300);
      return still;
    }, "the menu to settle");
    const [s0, f0] = [await steps(), await frames()];
    await page.waitForTimeout(1000);
    assert.equal(await steps(), s0, "no step in a still menu");
    assert.ok((await frames()) - f0 < 5, `hardly an animation frame in a still second (${(await frames()) - f0})`);
    await page.mouse.click(5, 5);
    await until(async () => (await steps()) > s0, "a tap to wake the loop");
    await context.close();
  });

  test("starts its sound at the first touch, as a phone's browser asks", async () => {
    const context = await browser.newContext(phone);
    // As on a phone: the page's audio starts suspended, until the player answers.
    await context.addInitScript(() => {
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        constructor(...a) {
          super(...a);
          this.suspend();
        }
      };
    });
    const page = await context.newPage();
    await openGame(page, url, "?scene=02-Demo&seed=7");
    const state = () => page.evaluate(() => window.Module.SDL2?.audioContext?.state);
    await until(async () => (await state()) === "suspended", "the sound to wait for the player");
    const at = await pagePoint(page, await until(() => ask(page, "tile", 4, 4), "the deal"));
    await page.touchscreen.tap(at.x, at.y);
    await until(async () => (await state()) === "running", "the sound to start at the touch");
    await context.close();
  });

  test("keeps the record in one tab at a time: a second tab says so, plays in memory and never writes", async () => {
    const context = await browser.newContext(desktop);
    const first = await context.newPage();
    await openGame(first, url, "?scene=02-Demo&seed=7");
    assert.equal(await first.locator("#record").isVisible(), false, "the first tab keeps the record");
    const button = await ask(first, "find", "BtnSound");
    const second = await context.newPage();
    await openGame(second, url, "?scene=02-Demo&seed=7");
    assert.equal(await second.locator("#record").isVisible(), true, "the second tab says the record is kept elsewhere");
    assert.match(await second.locator("#record").textContent(), /open in another tab/);
    await until(() => second.posyLog.some((l) => /is kept by another tab of the game/.test(l)), "the log to say so");

    // The sound switched off in the second tab lasts there, and the stored record stays the first's.
    const at = await pagePoint(second, await ask(second, "node", button));
    await second.touchscreen.tap(at.x, at.y);
    await until(async () => (await ask(second, "pref", "soundOff")) === "i:1", "the sound to be switched off");
    assert.notEqual(await first.evaluate(() => localStorage.getItem("posy:soundOff")), "i:1");
    const stored = await first.evaluate(() => JSON.stringify(Object.entries(localStorage).sort()));
    await second.evaluate(() => Module.posy.script("key A\nwait 1"));
    assert.equal(await first.evaluate(() => JSON.stringify(Object.entries(localStorage).sort())), stored,
      "nothing the second tab does reaches the storage");

    // Once the first tab is closed, a new visit keeps the record again.
    await first.close();
    await second.reload();
    await waitFirstFrame(second);
    assert.equal(await second.locator("#record").isVisible(), false);
    await second.touchscreen.tap(at.x, at.y);
    await until(async () => (await second.evaluate(() => localStorage.getItem("posy:soundOff"))) === "i:1",
      "the sound switched off, kept in the storage");
    await context.close();
  });

  test("plays in memory when the browser refuses its storage, says so in one line and writes nothing more", async () => {
    const context = await browser.newContext(desktop);
    // Storage full: every write is refused, as a private window or a full quota does.
    await context.addInitScript(() => {
      Storage.prototype.setItem = function () { throw new DOMException("the quota is full", "QuotaExceededError"); };
    });
    const page = await context.newPage();
    await openGame(page, url, "?scene=02-Demo&seed=7");
    await until(() => page.locator("#record").isVisible(), "the line that says the progress is not saved");
    assert.match(await page.locator("#record").textContent(), /not saved/);
    await tapAPairAway(page);
    const told = page.posyLog.filter((l) => /^prefs: /.test(l));
    assert.equal(told.length, 1, told.join("\n"));
    assert.match(told[0], /QuotaExceededError: the quota is full; this visit keeps the progress in memory only/);
    await context.close();
  });

  test("keeps the record across a reload, a closed tab and a restart of the browser", async () => {
    const profile = mkdtempSync(join(tmpdir(), "posy-profile-"));
    try {
      let context = await launchWithProfile(profile, desktop);
      let page = context.pages()[0] || (await context.newPage());
      await openGame(page, url, "?scene=02-Demo&seed=7");
      const button = await ask(page, "find", "BtnSound");
      assert.ok(button, "the scene has a sound button");
      assert.ok(await ask(page, "node", `${button}/On`), "the sound is on in a new record");
      assert.notEqual(await ask(page, "pref", "soundOff"), "i:1");
      const at = await pagePoint(page, await ask(page, "node", button));
      await page.touchscreen.tap(at.x, at.y);
      await until(async () => (await ask(page, "pref", "soundOff")) === "i:1", "the sound to be switched off");
      assert.equal(await page.evaluate(() => localStorage.getItem("posy:soundOff")), "i:1");

      const switchedOff = async (p, how) => {
        assert.equal(await ask(p, "pref", "soundOff"), "i:1", `soundOff kept after ${how}`);
        assert.equal(await ask(p, "node", `${button}/On`), "", `the button shows the sound off after ${how}`);
      };
      await page.reload();
      await waitFirstFrame(page);
      await switchedOff(page, "a reload");

      const tab = await context.newPage();
      await page.close();
      await openGame(tab, url, "?scene=02-Demo&seed=7");
      await switchedOff(tab, "a closed tab");
      await context.close();

      context = await launchWithProfile(profile, desktop);
      page = context.pages()[0] || (await context.newPage());
      await openGame(page, url, "?scene=02-Demo&seed=7");
      await switchedOff(page, "a restart of the browser");
      await context.close();
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  });

  test("a rewarded video plays on the simulated network and pays three hints", async () => {
    const context = await browser.newContext(phone);
    // A record with no hints left, so that the hint button offers a video.
    await context.addInitScript(() => {
      if (!sessionStorage.getItem("seeded")) {
        localStorage.setItem("posy:total_hint", "i:0");
        sessionStorage.setItem("seeded", "1");
      }
    });
    const page = await context.newPage();
    await page.setViewportSize({ width: 844, height: 390 });
    await openGame(page, url, "?scene=02-Demo&seed=7");
    const tap = async (path) => {
      const at = await pagePoint(page, await until(() => ask(page, "node", path), `${path} to show`));
      await page.touchscreen.tap(at.x, at.y);
    };
    // The game asks for its first video five seconds in; the network fills it in at most four.
    assert.equal(await ask(page, "script", "wait 9.2\n"), "0");
    await tap("Canvas/GamePlay/HudLeft/BtnHint");
    await tap("Canvas/Panels/PanelGet3HintsAsk/Card/ByAds/Button");
    await until(() => ask(page, "node", "AdCard/Card"), "the advert card");
    assert.equal(await ask(page, "node", "AdCard/Card/Close"), "", "no way out before the video's end");
    assert.equal(await ask(page, "script", "wait 5.1\n"), "0");
    await tap("AdCard/Card/Close");
    await until(async () => (await ask(page, "node", "AdCard/Card")) === "", "the card to close");
    await tap("Canvas/Panels/PanelGet3Hints/Card/BtnTake");
    await until(async () => (await ask(page, "pref", "total_hint")) === "i:3", "three hints in the record");
    assert.ok(page.posyLog.includes("Rewarded video paid out: amount = 1, type = coins"));
    await context.close();
  });

  test("an upright phone shows the whole board upright, at the screen's density, and plays a pair by touch", async () => {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await openGame(page, url, "?scene=02-Demo&seed=7");
    const layout = await canvasLayout(page);
    assert.deepEqual([layout.width, layout.height], [390, 844]);
    assert.deepEqual([layout.pixelsW, layout.pixelsH], [390 * 3, 844 * 3]);
    await until(() => ask(page, "pair"), "the deal");
    await assertBoardWhole(page, layout);
    // The board stands upright: its columns run down the screen, its rows across, the tiles a
    // fingertip wide.
    const at = async (r, c) => (await ask(page, "tile", r, c)).split(" ").map(Number);
    const [x11, y11] = await at(1, 1);
    const [x12, y12] = await at(1, 2);
    const [x21] = await at(2, 1);
    assert.ok(Math.abs(x12 - x11) < 1 && y12 - y11 >= 40, `column 2 under column 1, 40 px down at least (${y12 - y11})`);
    assert.ok(x21 - x11 >= 40, `row 2 right of row 1, 40 px on at least (${x21 - x11})`);
    // A pair tapped away by touch.
    const pair = await until(() => ask(page, "pair"), "a joinable pair");
    const [r0, c0, r1, c1] = pair.split(" ").map(Number);
    const before = boardOf(await ask(page, "dump"));
    const first = await pagePoint(page, await ask(page, "tile", r0, c0));
    const second = await pagePoint(page, await ask(page, "tile", r1, c1));
    await page.touchscreen.tap(first.x, first.y);
    await page.touchscreen.tap(second.x, second.y);
    await until(async () => {
      const b = boardOf(await ask(page, "dump"));
      return b.flat().filter((n) => n >= 0).length === before.flat().filter((n) => n >= 0).length - 2;
    }, "the pair to vanish");
    // Turned sideways, the canvas follows and the board stays whole.
    await page.setViewportSize({ width: 844, height: 390 });
    const turned = await until(async () => {
      const l = await canvasLayout(page);
      return l.pixelsW === 844 * 3 && l.pixelsH === 390 * 3 ? l : null;
    }, "the canvas to follow the turn");
    await assertBoardWhole(page, turned);
    await context.close();
  });

  test("plays from a fresh record through the menu and the tutorial into the game, and wins a level", async () => {
    const context = await browser.newContext(desktop);
    const page = await context.newPage();
    await openGame(page, url, "?seed=1");
    const tutorial = readFileSync(join(repo, "scripts", "samples", "tutorial-to-game.txt"), "utf8");
    assert.equal(await ask(page, "script", tutorial), "0");
    assert.match(await ask(page, "dump"), /^dump scene "02-Demo"/);
    assert.equal(await ask(page, "pref", "cstut"), "i:1");
    assert.equal(await ask(page, "script", "wait 1\nautoplay 60\nwait 1\n"), "0");
    assert.ok(boardOf(await ask(page, "dump")).flat().every((n) => n === -1), "the board is empty");
    assert.ok(page.posyLog.includes("win game"), "the log says the level is won");
    // The tutorial stays done: the menu's classic card now opens the game itself.
    await page.goto(url + "?seed=1");
    await waitFirstFrame(page);
    assert.equal(await ask(page, "script", "wait 0.2\nclick Canvas/Modes/Main/BtnModeClassic\nwait 1\n"), "0");
    assert.match(await ask(page, "dump"), /^dump scene "02-Demo"/);
    await context.close();
  });
  test("sets up its window while the menu's art is still on its way, and shows the menu once it is in", async () => {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const art = await holdBack(page, /\/posy\.data$/);
    await page.goto(url);
    await until(() => art.held() > 0, "the page to ask for posy.data");
    // The game's code has started (its window is made) but loads no scene without its files.
    await until(() => page.evaluate(() => window.Module?.posyRunning === true), "the game's code to start");
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.posyFirst.state), "fetching");
    assert.equal(await page.evaluate(() => window.posyFirstFrameMs), undefined, "no frame before the menu's art");
    assert.ok(await page.locator("#loading").isVisible(), "the page's loading bar meanwhile");
    art.release();
    await waitFirstFrame(page);
    assert.equal(await page.evaluate(() => window.posyFirst.state), "ready");
    assert.match(await ask(page, "dump"), /^dump scene "01-Mode"/);
    await context.close();
  });
  test("draws its bold labels bold once the streamed bold font is in, without a tap", async () => {
    const context = await browser.newContext(desktop);
    const page = await context.newPage();
    const bold = await holdBack(page, /\/fonts\/DejaVuSans-Bold\.ttf$/);
    await openGame(page, url);
    await until(() => bold.held() > 0, "the page to ask for the bold font");
    // The menu's title, bold on the desktop, drawn regular while the bold font is held back.
    const title = () => page.screenshot({ clip: { x: 320, y: 0, width: 640, height: 110 } });
    const before = await title();
    await page.waitForTimeout(300);
    assert.ok(before.equals(await title()), "the title stands still while nothing arrives");
    bold.release();
    await until(() => page.evaluate(() => window.posyStreamed?.done === window.posyStreamed?.files), "every streamed file");
    await until(async () => !before.equals(await title()), "the title to be drawn bold");
    await context.close();
  });
  test("deals a break-ice board opened before its tables arrive once they are in, behind the loading card meanwhile", async () => {
    const context = await browser.newContext(desktop);
    const page = await context.newPage();
    const tables = await holdBack(page, /\/assets\/ice-tables\.txt$/);
    await openGame(page, url);
    assert.match(await ask(page, "dump"), /^dump scene "01-Mode"/, "the menu's first frame needs no table");
    await until(() => tables.held() > 0, "the page to ask for the tables");
    await page.goto(url + "?scene=03b-BreakIce&seed=7");
    await until(() => page.evaluate(() => window.Module?.posy?.veiled?.()), "the loading card of the mode");
    // The page streams its files one after the other: the ones before the tables are in.
    await until(() => tables.held() > 1, "this page to ask for the tables");
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.posyFirstFrameMs), undefined, "the mode waits for its tables");
    assert.equal(await ask(page, "veiled"), true);
    tables.release();
    await waitFirstFrame(page);
    const dump = await ask(page, "dump");
    assert.match(dump, /^dump scene "03b-BreakIce"/);
    assert.ok(boardOf(dump).flat().some((n) => n >= 0), "a board is dealt from the tables");
    assert.ok(!page.posyLog.some((l) => /holds no tables|no table/.test(l)), page.posyLog.join("\n"));
    await context.close();
  });
  test("opens the menu while the flower sheets are still held back, and a mode opened before its art shows the loading card, then plays", async () => {
    const context = await browser.newContext(desktop);
    const page = await context.newPage();
    const flowers = await holdBack(page, /\/assets\/flowers-\d+\.webp$/);
    await openGame(page, url);
    assert.match(await ask(page, "dump"), /^dump scene "01-Mode"/, "the menu's first frame needs no flower sheet");
    assert.equal(await ask(page, "veiled"), false);
    await until(() => flowers.held() > 0, "the page to ask for the flower sheets");
    await page.goto(url + "?scene=02-Demo&seed=7");
    await until(() => page.evaluate(() => window.Module?.posy?.veiled?.()), "the loading card of the mode");
    assert.equal(await page.evaluate(() => window.posyFirstFrameMs), undefined, "the mode waits for its flowers");
    await page.screenshot({ path: join(tmpdir(), "posy-loading-card.png") });
    flowers.release();
    await waitFirstFrame(page);
    assert.equal(await ask(page, "veiled"), false);
    const streamed = await until(() => page.evaluate(() => window.posyStreamed?.done === window.posyStreamed?.files &&
      window.posyStreamed), "every streamed file");
    assert.deepEqual(streamed.failed, []);
    await tapAPairAway(page);
    await context.close();
  });
});
