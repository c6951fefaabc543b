// The page's server: which encoding it sends for what a browser takes, and the compressed copies the
// build leaves in the site.
//   cd web && npm test          (the last test reads the built site: scripts/web build first)
import assert from "node:assert/strict";
import { get } from "node:http";
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from "node:zlib";

import { accepted, serve } from "../serve.mjs";
import { site } from "./browser.mjs";

// A response's status, headers and body as sent, not decoded.
function fetchRaw(url, acceptEncoding) {
  return new Promise((ok, fail) => {
    const headers = acceptEncoding === undefined ? {} : { "Accept-Encoding": acceptEncoding };
    get(url, { headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on("error", fail);
  });
}

const decode = { br: brotliDecompressSync, gzip: gunzipSync, none: (b) => b };

describe("the encodings a request takes", () => {
  const cases = [
    ["gzip, deflate, br", { br: true, gzip: true }],
    ["br", { br: true, gzip: false }],
    ["gzip", { br: false, gzip: true }],
    ["GZip, BR", { br: true, gzip: true }],
    ["br;q=0, gzip;q=0.5", { br: false, gzip: true }],
    ["gzip;q=0", { br: false, gzip: false }],
    ["x-gzip", { br: false, gzip: true }],
    ["identity", { br: false, gzip: false }],
    ["deflate", { br: false, gzip: false }],
    ["", { br: false, gzip: false }],
    [undefined, { br: false, gzip: false }],
  ];
  for (const [header, want] of cases) {
    test(`Accept-Encoding ${JSON.stringify(header)}`, () => assert.deepEqual(accepted(header), want));
  }
});

describe("the server", () => {
  let dir;
  let server;
  let url;
  // Text that shrinks, different in each file so that a wrong file's bytes show.
  const text = (name) => Buffer.from(`${name}: ${"flowers in the garden ".repeat(400)}`);
  const files = {
    "posy.wasm": text("wasm"),
    "posy.js": text("js"),
    "index.html": text("html"),
    "plain.js": text("plain"), // no copies: the server gzips it itself
    "stale.js": text("stale"), // copies older than the file: a rebuild the compression step missed
    "posy.png": text("png"),
  };
  before(async () => {
    dir = mkdtempSync(join(tmpdir(), "posy-serve-"));
    for (const [name, body] of Object.entries(files)) writeFileSync(join(dir, name), body);
    // The build's copies; gzip at level 1, so that they differ from the server's own gzip.
    for (const name of ["posy.wasm", "posy.js", "index.html"]) {
      writeFileSync(join(dir, `${name}.br`), brotliCompressSync(files[name]));
      writeFileSync(join(dir, `${name}.gz`), gzipSync(files[name], { level: 1 }));
    }
    // Copies of an older build, older than their file.
    const past = new Date(Date.now() - 3600e3);
    writeFileSync(join(dir, "stale.js.br"), brotliCompressSync(Buffer.from("an old build")));
    writeFileSync(join(dir, "stale.js.gz"), gzipSync(Buffer.from("an old build")));
    for (const copy of ["stale.js.br", "stale.js.gz"]) utimesSync(join(dir, copy), past, past);
    ({ server, url } = await serve(dir));
  });
  after(() => {
    server?.close();
    if (dir) rmSync(dir, { recursive: true, force: true });
  });

  // [path, Accept-Encoding, encoding sent, Content-Type, whether the body is the build's copy]
  const cases = [
    ["posy.wasm", "gzip, deflate, br", "br", "application/wasm", true],
    ["posy.wasm", "gzip", "gzip", "application/wasm", true],
    ["posy.wasm", "br;q=0, gzip", "gzip", "application/wasm", true],
    ["posy.wasm", "identity", "none", "application/wasm", false],
    ["posy.wasm", undefined, "none", "application/wasm", false],
    ["posy.js", "br", "br", "text/javascript; charset=utf-8", true],
    ["", "gzip, br", "br", "text/html; charset=utf-8", true],
    ["index.html", "gzip", "gzip", "text/html; charset=utf-8", true],
    ["plain.js", "gzip, br", "gzip", "text/javascript; charset=utf-8", false],
    ["plain.js", "br", "none", "text/javascript; charset=utf-8", false],
    ["stale.js", "gzip, br", "gzip", "text/javascript; charset=utf-8", false],
    ["posy.png", "gzip, br", "none", "image/png", false],
  ];
  for (const [path, accept, encoding, type, fromCopy] of cases) {
    test(`/${path} for ${JSON.stringify(accept)} goes as ${encoding}`, async () => {
      const res = await fetchRaw(url + path, accept);
      assert.equal(res.status, 200);
      assert.equal(res.headers["content-type"], type);
      assert.equal(res.headers["content-encoding"], encoding === "none" ? undefined : encoding);
      assert.equal(res.headers["cache-control"], "no-cache");
      assert.equal(Number(res.headers["content-length"]), res.body.length);
      const name = path || "index.html";
      assert.deepEqual(decode[encoding](res.body), files[name], "the body is the file, once decoded");
      const copy = join(dir, `${name}.${encoding === "br" ? "br" : "gz"}`);
      if (encoding !== "none" && existsSync(copy)) {
        assert.equal(res.body.equals(readFileSync(copy)), fromCopy, fromCopy ? "the build's copy is sent" : "no stale copy is sent");
      } else {
        assert.equal(fromCopy, false, "the case names a copy the folder has");
      }
      if (type !== "image/png") assert.equal(res.headers.vary, "Accept-Encoding");
    });
  }

  test("a copy asked for by name goes as it is, and a missing file is not found", async () => {
    const copy = await fetchRaw(url + "posy.wasm.br", "gzip, br");
    assert.equal(copy.status, 200);
    assert.equal(copy.headers["content-encoding"], undefined);
    assert.deepEqual(copy.body, readFileSync(join(dir, "posy.wasm.br")));
    assert.equal((await fetchRaw(url + "missing.js", "gzip, br")).status, 404);
  });
});

describe("the built site", () => {
  test("holds a brotli and a gzip copy of each file that shrinks, each its file once decoded", (t) => {
    if (!existsSync(join(site, "index.html"))) return t.skip(`no page in ${site} (scripts/web build)`);
    const names = readdirSync(site);
    for (const name of ["index.html", "posy.js", "posy.wasm"]) {
      for (const suffix of [".br", ".gz"]) assert.ok(names.includes(name + suffix), `${name}${suffix} is in the site`);
    }
    for (const name of names.filter((n) => /\.(br|gz)$/.test(n))) {
      const original = readFileSync(join(site, name.replace(/\.(br|gz)$/, "")));
      const copy = readFileSync(join(site, name));
      assert.ok(copy.length < original.length, `${name} is smaller than its file`);
      assert.deepEqual((name.endsWith(".br") ? brotliDecompressSync : gunzipSync)(copy), original, `${name} decodes to its file`);
    }
    assert.ok(!names.some((n) => /\.(png|webp)\.(br|gz)$/.test(n)), "the pictures have no copies");
  });

  test("is served with its brotli copies to a browser that takes them", async (t) => {
    if (!existsSync(join(site, "index.html"))) return t.skip(`no page in ${site} (scripts/web build)`);
    const { server, url } = await serve(site);
    try {
      for (const name of ["index.html", "posy.js", "posy.wasm", "posy.data"]) {
        const res = await fetchRaw(url + name, "gzip, deflate, br");
        assert.equal(res.headers["content-encoding"], "br", `${name} goes as its brotli copy`);
        assert.deepEqual(res.body, readFileSync(join(site, name + ".br")));
      }
    } finally {
      server.close();
    }
  });
});
