// The page's service worker: after one visit the game opens and plays with no network.
//
// It keeps one build of the page whole in one cache, named by the build. The build fills in the two
// lines below (cmake/WebWorker.cmake): the name and every file of the page with its SHA-256, so the
// worker's own bytes change with any file and the browser, which fetches the worker afresh at each
// visit, installs the new build beside the old one:
//   - install stores every file of the new build, each checked against its SHA-256: from an older
//     build's cache when the file did not change, else from the browser's HTTP cache when it holds
//     the right bytes (the page just loaded them), else from the network (cache: "reload");
//   - the new build takes over at the next load of the page when no other tab still runs the old one
//     (until then the old build serves its own tabs, whole), and then deletes the other posy caches;
//   - every file of the build, the page itself included, is answered from the cache of the build
//     that controls the page, never a new posy.js with an old posy.wasm.
// The record is in localStorage, which none of this touches.
"use strict";

const BUILD = "posy-unbuilt";
const FILES = [];

const scope = new URL(self.registration.scope);
const addressOf = (name) => new URL(name, scope).href;
const hashes = new Map(FILES.map(([name, sha]) => [addressOf(name), sha]));
const page = addressOf("index.html");

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
}

// The file at address, with the bytes of this build, as a response to keep; null when source has
// other bytes (or none).
async function checked(address, source) {
  let response;
  try {
    response = await source();
  } catch {
    return null;
  }
  if (!response || !response.ok) return null;
  const body = await response.arrayBuffer();
  if ((await sha256(body)) !== hashes.get(address)) return null;
  const type = response.headers.get("Content-Type");
  return new Response(body, { headers: type ? { "Content-Type": type } : {} });
}

async function store(cache, address) {
  if (await cache.match(address)) return; // an install that stopped half-way kept it, checked
  const sources = [
    () => caches.match(address),
    () => fetch(address, { cache: "force-cache" }),
    () => fetch(address, { cache: "reload" }),
  ];
  for (const source of sources) {
    const response = await checked(address, source);
    if (response) return cache.put(address, response);
  }
  throw new Error(`posy: ${address} does not have the bytes of build ${BUILD}`);
}

self.addEventListener("install", (event) => {
  // A build that cannot be stored whole leaves nothing: the page stays on the build it has.
  event.waitUntil(caches.open(BUILD).then((cache) => Promise.all([...hashes.keys()].map((a) => store(cache, a))))
    .catch(async (e) => {
      await caches.delete(BUILD);
      throw e;
    }));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((n) => n.startsWith("posy-") && n !== BUILD).map((n) => caches.delete(n)))));
});

// Sent by the build that controls the page to the new one waiting, when the page loads alone.
self.addEventListener("message", (event) => {
  if (event.data === "posy-take-over") self.skipWaiting();
});

async function answerPage(request) {
  // A new build is installed and this is the only tab: the new build takes over, and the page loads
  // again, from it.
  const waiting = self.registration.waiting;
  if (waiting && (await self.clients.matchAll({ type: "window" })).length < 2) {
    waiting.postMessage("posy-take-over");
    return new Response("", { headers: { "Content-Type": "text/html", Refresh: "0" } });
  }
  return (await caches.open(BUILD).then((cache) => cache.match(page))) || fetch(request);
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (request.mode === "navigate" && url.origin === scope.origin &&
      (url.pathname === scope.pathname || url.href.split("?")[0] === page)) {
    event.respondWith(answerPage(request));
    return;
  }
  url.search = "";
  url.hash = "";
  if (!hashes.has(url.href)) return; // not a file of the game: the network's
  event.respondWith(caches.open(BUILD).then((cache) => cache.match(url.href)).then((r) => r || fetch(request)));
});
