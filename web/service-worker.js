// Keeps the app playable with no network after the first visit: every file of
// this build is cached when the worker installs, and answered from that cache
// first. tools/package-web fills in the build's version and files; a new build
// is a new worker, whose cache replaces the old one.
'use strict';
const version = '@VERSION@';
const files = @FILES@;
const cacheName = 'orbilo-' + version;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('orbilo-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself is cached as "./"; anything else not cached (a download
  // the app asks for) goes to the network and fails as it would without us.
  const cached = request.mode === 'navigate' ? caches.match('./', { cacheName }) : caches.match(request, { cacheName });
  event.respondWith(cached.then((response) => response || fetch(request)));
});
