// Keeps the page's files so that the game starts without a network after the first visit. The
// build writes the files' fingerprint into the name below: a new build is a new cache, taken
// into use at the next start, and the old one is deleted.
const CACHE = 'vorandel-@VERSION@';
const FILES = [
  './', 'index.html', 'vorandel.js', 'vorandel.wasm', 'vorandel.data',
  'manifest.webmanifest', 'icon.svg', 'icon-192.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('vorandel-') && n !== CACHE)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The kept copy first, the network for anything else.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
