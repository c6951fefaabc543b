// A static server for the page: the files of one folder, compressed for a browser that takes it (as
// any web host would send them), never cached, so a rebuilt page is seen at once. The build leaves a
// brotli and a gzip copy beside each file that shrinks (FILE.br, FILE.gz: cmake/Compress.cmake); the
// server sends the copy the browser takes, brotli first, and gzips a file that has no copy itself.
//
//   node web/serve.mjs [FOLDER] [--port N] [--host ADDRESS] [--https]
//
// FOLDER defaults to build/web/site; the port to 8080 (0 takes any free one); the host to 127.0.0.1
// (give 0.0.0.0 to open the page from a phone on the same network). --https serves it over TLS, on
// every address of the machine unless told (web/tls.mjs: the certificate, made in build/web/cert).
import { createServer } from "node:http";
import { createServer as createSecureServer } from "node:https";
import { readdir, readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

import { certificate, machineNames } from "./tls.mjs";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webp": "image/webp",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".css": "text/css; charset=utf-8",
  ".svg": "image/svg+xml",
  ".txt": "text/plain; charset=utf-8",
};

// Pictures, and the compressed copies themselves, gain nothing from gzip.
const compressible = (type, file) => type !== "image/png" && type !== "image/webp" && !/\.(br|gz)$/.test(file);

// The encodings the request takes, by its Accept-Encoding: br and gzip, unless given q=0.
export function accepted(header) {
  const takes = new Set();
  for (const part of (header || "").toLowerCase().split(",")) {
    const [name, ...params] = part.trim().split(";").map((x) => x.trim());
    const q = params.find((x) => x.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) takes.add(name);
  }
  return { br: takes.has("br"), gzip: takes.has("gzip") || takes.has("x-gzip") };
}

// The build's compressed copy of file in that encoding, when there is one as new as the file.
async function copyOf(file, info, suffix) {
  try {
    const copy = await stat(file + suffix);
    return copy.isFile() && copy.mtimeMs >= info.mtimeMs ? file + suffix : null;
  } catch {
    return null;
  }
}

// Starts serving root; resolves to { server, port, url, sent } once it listens. sent counts the bytes
// of every response body as sent (after compression), by path. The files are compressed before the
// server listens, as a host would keep them, so the first request waits for no compression. With tls
// ({ key, cert }) it serves HTTPS.
export async function serve(root, { port = 0, host = "127.0.0.1", tls = null } = {}) {
  const base = resolve(root);
  const gzipped = new Map(); // path -> { mtimeMs, body }
  const sent = new Map();
  const compress = async (file, info) => {
    let cached = gzipped.get(file);
    if (!cached || cached.mtimeMs !== info.mtimeMs) {
      cached = { mtimeMs: info.mtimeMs, body: gzipSync(await readFile(file), { level: 9 }) };
      gzipped.set(file, cached);
    }
    return cached.body;
  };
  for (const entry of await readdir(base, { withFileTypes: true })) {
    const file = join(base, entry.name);
    if (!entry.isFile() || !compressible(types[extname(file)], file)) continue;
    const info = await stat(file);
    if (!(await copyOf(file, info, ".gz"))) await compress(file, info);
  }
  const server = (tls ? (handler) => createSecureServer(tls, handler) : createServer)(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, "http://page").pathname);
      let file = normalize(join(base, path));
      if (file !== base && !file.startsWith(base + sep)) throw Object.assign(new Error("outside"), { code: "ENOENT" });
      let info = await stat(file);
      if (info.isDirectory()) {
        file = join(file, "index.html");
        info = await stat(file);
      }
      const type = types[extname(file)] || "application/octet-stream";
      const headers = { "Content-Type": type, "Cache-Control": "no-cache" };
      let body;
      const takes = accepted(req.headers["accept-encoding"]);
      const br = takes.br && (await copyOf(file, info, ".br"));
      const gz = !br && takes.gzip && (await copyOf(file, info, ".gz"));
      if (compressible(type, file)) headers["Vary"] = "Accept-Encoding";
      if (br || gz) {
        body = await readFile(br || gz);
        headers["Content-Encoding"] = br ? "br" : "gzip";
      } else if (takes.gzip && compressible(type, file)) {
        body = await compress(file, info);
        headers["Content-Encoding"] = "gzip";
      } else {
        body = await readFile(file);
      }
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
      sent.set(path, (sent.get(path) || 0) + body.length);
    } catch (e) {
      res.writeHead(e.code === "ENOENT" || e.code === "ENOTDIR" ? 404 : 500, { "Content-Type": "text/plain" });
      res.end(e.code === "ENOENT" ? "not found\n" : "error\n");
    }
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => {
      const p = server.address().port;
      ok({ server, port: p, url: `${tls ? "https" : "http"}://${host === "0.0.0.0" ? "127.0.0.1" : host}:${p}/`, sent });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  let root = join(fileURLToPath(new URL("..", import.meta.url)), "build", "web", "site");
  let port = 8080;
  let host = null;
  let https = false;
  for (let i = 0; i < args.length; i++) {
    if (args[i] === "--port") port = Number(args[++i]);
    else if (args[i] === "--host") host = args[++i];
    else if (args[i] === "--https") https = true;
    else root = args[i];
  }
  // Over HTTPS the page is for a phone: on every address, unless told.
  host ??= https ? "0.0.0.0" : "127.0.0.1";
  let tls = null;
  if (https) {
    const certDir = join(fileURLToPath(new URL("..", import.meta.url)), "build", "web", "cert");
    tls = certificate(certDir);
    console.log(`posy: the phone trusts ${tls.caFile} once (README.md: "The page on a phone, over HTTPS")`);
  }
  const { url, port: p } = await serve(root, { port, host, tls });
  console.log(`posy: serving ${root} at ${url}${host === "0.0.0.0" ? " (and on this machine's network addresses)" : ""}`);
  if (https && host === "0.0.0.0") {
    const { names, addresses } = machineNames();
    const open = [...names.filter((n) => n !== "localhost"), ...addresses.filter((a) => !/^(127\.|::1$|fe80:)/i.test(a))];
    for (const a of open) console.log(`posy: open https://${a.includes(":") ? `[${a}]` : a}:${p}/`);
  }
}
