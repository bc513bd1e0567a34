// Keeps the game for offline play. Each build has its own cache, filled whole before it takes
// over; the old one is dropped once the new build is active, so a page never mixes two builds.
'use strict';
const BUILD = '__VOLLEYRA_BUILD__';
const FILES = __VOLLEYRA_CACHED__;
const CACHE = `volleyra-${BUILD}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('volleyra-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself, with any address options, is the cached page; the build's files are served
  // from the cache; anything else goes to the network as usual.
  const lookup = request.mode === 'navigate' ? 'volleyra.html' : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(lookup, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
