// The service worker: the whole site is cached on the first visit, so the
// game installs as an app and plays with no network. The build writes the
// list of files and a version into SITE_FILES and SITE_VERSION; a new
// version caches anew and drops the old cache.
declare const SITE_FILES: string[];
declare const SITE_VERSION: string;
const sw = self as unknown as ServiceWorkerGlobalScope;
const cacheName = `gyrandel-${SITE_VERSION}`;

sw.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(SITE_FILES)).then(() => sw.skipWaiting()));
});

sw.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('gyrandel-') && n !== cacheName).map((n) => caches.delete(n))))
      .then(() => sw.clients.claim()),
  );
});

// The cached file first; the network only for what the cache lacks. The
// address's game number (after "#") never reaches here.
sw.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== sw.location.origin) return;
  event.respondWith(
    caches.open(cacheName).then(async (cache) => {
      const url = new URL(request.url);
      const path = url.pathname.endsWith('/') ? `${url.pathname}index.html` : url.pathname;
      const hit = await cache.match(path, { ignoreSearch: true });
      return hit ?? fetch(request);
    }),
  );
});
