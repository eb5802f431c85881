// The page's service worker: after a first visit the whole game comes from this cache, online
// or not. The build fills in the files and a version drawn from their contents; a new build is
// a new worker, which fills a new cache (taking unchanged files from the old one) and then
// drops the old.
'use strict';

const kSite = /* FILES */;
const kCache = 'omok-' + kSite.version;
const kPrefix = 'omok-';
const scope = new URL(self.registration.scope);
const known = new Set([...kSite.core, ...kSite.onDemand].map((n) => new URL(n, scope).href));

// A file as this build has it: from an older cache when its content name is the same (the name
// holds its content's hash), else from the server, past any HTTP cache.
async function fetchFresh(href, old) {
  for (const cache of old) {
    const hit = /\.[0-9a-f]{10}\.[a-z0-9]+$/.test(href) && (await cache.match(href));
    if (hit) return hit;
  }
  const response = await fetch(href, {cache: 'no-cache'});
  if (!response.ok) throw new Error(`${href}: ${response.status}`);
  return response;
}

async function oldCaches() {
  const names = (await caches.keys()).filter((n) => n.startsWith(kPrefix) && n !== kCache);
  return Promise.all(names.map((n) => caches.open(n)));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    const old = await oldCaches();
    const wanted = [...kSite.core.map((n) => [n, true]), ...kSite.onDemand.map((n) => [n, false])];
    await Promise.all(wanted.map(async ([name, always]) => {
      const href = new URL(name, scope).href;
      if (!always) {
        // An on-demand file comes along only if an older visit already had it.
        for (const c of old) {
          const hit = await c.match(href);
          if (hit) return cache.put(href, hit);
        }
        return undefined;
      }
      return cache.put(href, await fetchFresh(href, old));
    }));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(kPrefix) && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return;
  // The page's address may carry settings (?OMOK_ACCESS_NUMBER=…): it is still the page.
  const page = request.mode === 'navigate' && url.pathname === scope.pathname;
  const href = page ? new URL('index.html', scope).href : url.origin + url.pathname;
  if (!known.has(href)) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const hit = await cache.match(href);
    if (hit) return hit;
    const response = await fetch(request);
    if (response.ok && response.status === 200) await cache.put(href, response.clone());
    return response;
  })());
});
