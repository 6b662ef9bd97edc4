// The page's service worker: on the first visit it keeps the page, the game
// (script, WebAssembly, data file), the shipped level archives and the app's
// manifest and icons in a cache named after this build, so later visits start
// and play with no network at all. scripts/build-web writes the build's
// version and its file list in place of the two markers below; a new build is
// a new worker, whose cache replaces the old one once it takes over.
'use strict';

const VERSION = '{{{ VERSION }}}';
const FILES = {{{ FILES }}};
const CACHE = 'lookword-' + VERSION;
// Fetched from the network first (a host may change them without a new
// build), from the cache when the network fails.
const NETWORK_FIRST = new Set(['settings.json']);

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Each file is fetched anew, past the browser's HTTP cache, and only a
    // whole, successful answer is kept: addAll fails the install otherwise,
    // and the next visit tries again.
    await cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('lookword-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The path of a request inside the page's folder ("" for the page itself),
// or null for anything else (another origin, a path outside the folder).
function ownPath(url) {
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  return url.pathname.slice(scope.pathname.length);
}

async function fromCacheFirst(request, key) {
  const cache = await caches.open(CACHE);
  const hit = await cache.match(key, { ignoreSearch: true });
  if (hit) return hit;
  return fetch(request);
}

async function fromNetworkFirst(request, key) {
  const cache = await caches.open(CACHE);
  try {
    const answer = await fetch(request);
    if (answer.ok) await cache.put(key, answer.clone());
    return answer;
  } catch (e) {
    const hit = await cache.match(key, { ignoreSearch: true });
    if (hit) return hit;
    throw e;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const file = ownPath(url);
  // The bucket's listing and downloads, and anything else not of this page,
  // go to the network untouched; downloaded sets live in the game's storage.
  if (file === null) return;
  const name = file === '' || file === 'index.html' ? 'index.html' : file;
  if (!FILES.includes(name)) return;
  const key = new URL(name, self.registration.scope).href;
  event.respondWith(NETWORK_FIRST.has(name) ? fromNetworkFirst(request, key) : fromCacheFirst(request, key));
});
