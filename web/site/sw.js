// Keeps the game's files so it starts at once and offline. Every file but the page itself carries its
// content hash in its name, so a build is one set: the worker answers from its cache first, and the
// browser's check of this script finds a new build in the background; the new worker keeps what did not
// change, fetches only what did, and the next start runs it. remote_config.json is never cached: the
// game asks the server every time, and offline is a failed fetch.
'use strict';
const VERSION = "@VERSION@";
const SHELL = "@SHELL@";
// Files a player fetches only for a language (its glyphs): kept once fetched, and carried to a newer
// set when it has the same name, never fetched ahead.
const OPTIONAL = "@OPTIONAL@";
const CACHE = 'inkduel-' + VERSION;

// A file of an older set with the same hashed name is the same bytes: copied, not fetched again. The
// first visit's files come from the browser's HTTP cache, where the page's own loads left them.
async function fill(cache) {
  const older = (await caches.keys()).filter((k) => k.startsWith('inkduel-') && k !== CACHE);
  await Promise.all(SHELL.map(async (name) => {
    const url = new URL(name, self.registration.scope).href;
    if (await cache.match(url)) return;
    if (name !== './') {
      for (const key of older) {
        const kept = await (await caches.open(key)).match(url);
        if (kept) return cache.put(url, kept);
      }
    }
    const response = await fetch(url, { cache: name === './' ? 'no-cache' : 'default' });
    if (!response.ok) throw new Error(name + ': ' + response.status);
    return cache.put(url, response);
  }));
  await Promise.all(OPTIONAL.map(async (name) => {
    const url = new URL(name, self.registration.scope).href;
    for (const key of older) {
      const kept = await (await caches.open(key)).match(url);
      if (kept) return cache.put(url, kept);
    }
    // One the page fetched before this worker ran is in the browser's cache.
    const cached = await fetch(url, { cache: 'only-if-cached', mode: 'same-origin' }).catch(() => null);
    if (cached && cached.ok) await cache.put(url, cached);
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then(fill).then(() => self.skipWaiting()));
});

// The pages already running keep the files they loaded; the next start reads the new set.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

function shellName(url) {
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const rest = url.pathname.slice(scope.pathname.length);
  if (rest === '' || rest === 'index.html') return './';
  return SHELL.includes(rest) || OPTIONAL.includes(rest) ? rest : null;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const name = shellName(new URL(event.request.url));
  if (!name) return;  // network only, as the browser does
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const url = new URL(name, self.registration.scope).href;
    const hit = await cache.match(url) || await caches.match(url);
    if (hit) return hit;
    const response = await fetch(event.request);
    if (response.ok && OPTIONAL.includes(name)) await cache.put(url, response.clone());
    return response;
  })());
});
