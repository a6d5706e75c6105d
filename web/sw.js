// The offline cache: the whole site is kept under a cache named after its version, so a second
// visit starts without the network. The build writes version.js beside this file with the site's
// version (a hash of every file it serves) and the list of those files; a new build changes it,
// the browser sees this worker's import change on the next visit, and the new version is fetched
// and replaces the old one.
'use strict';

importScripts('version.js');  // self.DRIFT_SITE = { version: '…', files: ['index.html', …] }

const CACHE_PREFIX = 'drift-';
const CACHE = CACHE_PREFIX + self.DRIFT_SITE.version;

self.addEventListener('install', (event) => {
  // 'no-cache' asks the server whether each file changed, so a first visit's files come from the
  // browser's own cache and a new version's files are never stale.
  // version.js too: the page reads the sizes of its files from it.
  const requests = ['./', 'version.js', ...self.DRIFT_SITE.files].map((file) => new Request(file, { cache: 'no-cache' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// Without the network the question whether a score service is there has its answer here: not
// now (the game asks again later), rather than a failed request.
const OFFLINE_HEALTH = JSON.stringify({ ok: false, offline: true });

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const health = new URL(request.url).pathname.endsWith('/healthz');
  const network = () => fetch(request).catch((error) => {
    if (!health) throw error;
    return new Response(OFFLINE_HEALTH, { headers: { 'Content-Type': 'application/json' } });
  });
  // The address's query (?autoplay&seed=…) does not change the file served.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached || network()));
});
