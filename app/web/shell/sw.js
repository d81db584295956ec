// Keeps a copy of the game so a later visit starts without a network. The network comes first,
// so a new build is picked up whole as soon as it is reachable; the copy answers when it is not.
'use strict';
const CACHE = 'dealwick3d';
const FILES = ['./', 'index.html', 'dealwick.js', 'dealwick.wasm', 'dealwick.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() =>
    self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return response;
    } catch (err) {
      // Pages are kept under their path: the address's parameters do not make another page.
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept) return kept;
      throw err;
    }
  })());
});
