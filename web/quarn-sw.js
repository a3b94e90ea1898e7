// The app's service worker: keeps every file of one build in a cache of that build's own, so the
// page starts with no network once it has been loaded, and a new build replaces the old one
// whole (never half the old wasm and half the new pack).
//
// The dist folder's maker puts the build's version and its file list here; every build changes
// these bytes, which is how the browser knows to install the new worker.
const BUILD = /*@BUILD@*/ undefined;
const PREFIX = 'quarn-';
const CACHE = PREFIX + (BUILD ? BUILD.version : 'none');

self.addEventListener('install', (event) => {
  if (!BUILD) {
    return;
  }
  // "no-cache" revalidates with the server: right after the first visit the browser's own cache
  // holds every file already, and the server answers "not modified" instead of sending it again.
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(BUILD.files.map((name) => new Request(name, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (!BUILD || request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  // The page itself, however it was asked for (the start address, a reload), comes from the
  // build's cache; everything else too when it is one of the build's files.
  const lookup = request.mode === 'navigate' ? 'quarn.html' : request;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(lookup, { ignoreSearch: true }))
      .then((cached) => cached || fetch(request)));
});
