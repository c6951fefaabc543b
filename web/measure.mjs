// The page's size and speed in headless Chromium (Debian's), printed as text:
//   - the bytes a browser downloads (gzip, as the server sends them), file by file;
//   - the time from navigation to the first frame drawn, over several fresh loads;
//   - the time between frames while matches play (pairs tapped one after another by touch), as the
//     page sees it (requestAnimationFrame) and as the game's loop counts its own step and draw.
//   node web/measure.mjs [--loads N] [--ratio R]      (scripts/web measure builds the page first)
import {
  ask, boardOf, countOf, launch, openGame, pagePoint, startServer, until,
} from "./test/browser.mjs";

const args = process.argv.slice(2);
const option = (name, def) => {
  const i = args.indexOf(name);
  return i >= 0 ? Number(args[i + 1]) : def;
};
const loads = option("--loads", 5);
const ratio = option("--ratio", 2);
const viewport = { width: 1280, height: 720 };

const { server, url, sent } = await startServer();
const browser = await launch();
const stat = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return { mean: s.reduce((a, b) => a + b, 0) / s.length, median: at(0.5), p95: at(0.95), max: s[s.length - 1] };
};
const ms = (x) => `${x.toFixed(1)} ms`;

try {
  // First frames, each in a fresh profile (nothing cached), the first load also counting bytes.
  const firsts = [];
  for (let i = 0; i < loads; i++) {
    const context = await browser.newContext({ viewport, deviceScaleFactor: ratio, hasTouch: true });
    const page = await context.newPage();
    if (i === 0) sent.clear();
    firsts.push(await openGame(page, url, "?scene=02-Demo&seed=7"));
    if (i === 0) {
      await page.waitForLoadState("networkidle");
      let total = 0;
      console.log("transferred (gzip where it helps), first load:");
      for (const [path, bytes] of [...sent.entries()].sort((a, b) => b[1] - a[1])) {
        total += bytes;
        console.log(`  ${path.padEnd(14)} ${(bytes / 1024).toFixed(0).padStart(6)} KiB`);
      }
      console.log(`  ${"total".padEnd(14)} ${(total / 1024).toFixed(0).padStart(6)} KiB (${(total / 1e6).toFixed(2)} MB)`);
    }
    await context.close();
  }
  const f = stat(firsts);
  console.log(`navigation to first frame, ${loads} fresh loads at ${viewport.width}x${viewport.height} x${ratio}: ` +
    `median ${ms(f.median)}, mean ${ms(f.mean)}, slowest ${ms(f.max)}`);

  // A match played by touch: pairs tapped one after another while the page records its frames.
  const context = await browser.newContext({ viewport, deviceScaleFactor: ratio, hasTouch: true });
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
  console.log(`frames while ${pairs} pairs were tapped and removed (${frames.length} frames): interval mean ${ms(d.mean)}, ` +
    `median ${ms(d.median)}, 95th percentile ${ms(d.p95)}, longest ${ms(d.max)}`);
  const loop = (text) => Object.fromEntries(text.split(" ").reduce((kv, w, i, a) => (i % 2 ? kv : [...kv, [w, Number(a[i + 1])]]), []));
  const b = loop(before);
  const a = loop(await ask(page, "frames"));
  const steps = a.steps - b.steps;
  const draws = a.draws - b.draws;
  console.log(`the game's loop meanwhile: ${steps} steps, ${draws} drawn; a step ${ms((a.stepMs - b.stepMs) / steps)} ` +
    `with its draw, a draw ${ms((a.drawMs - b.drawMs) / draws)} (longest so far ${ms(a.maxDrawMs)})`);
  await context.close();
} finally {
  await browser.close();
  server.close();
}
