// The page offline: every file of this version is kept on install and
// served from there first. A new version installs beside the one running
// and waits; it takes over only when the page asks (the player tapped "A
// new version is ready"), or once no page of the old one is open.
'use strict';

const VERSION = '{{version}}';
const PRECACHE = {{precache}};
const CACHE = 'tessivane-' + VERSION;
// Faces fetched only when a name needs them, kept once fetched (those of
// this version only).
const EXTRA = 'tessivane-extra';
const ON_DEMAND = {{onDemand}};

const scope = new URL(self.registration.scope);
const page = new URL('index.html', scope).href;
const onDemand = new Set(ON_DEMAND.map((name) => new URL(name, scope).href));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    // Hashed names are the same bytes for good: the HTTP cache may answer.
    cache.addAll(PRECACHE.map((name) => new Request(new URL(name, scope),
      {cache: /\.[0-9a-f]{16}\./.test(name) ? 'default' : 'no-cache'})))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('tessivane-') && name !== CACHE && name !== EXTRA)
      .map((name) => caches.delete(name))))
    .then(() => caches.open(EXTRA))
    .then((extra) => extra.keys().then((requests) => Promise.all(requests
      .filter((request) => !onDemand.has(request.url))
      .map((request) => extra.delete(request)))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

async function fromCache(request) {
  const url = new URL(request.url);
  const wanted = request.mode === 'navigate' && url.origin === scope.origin &&
    (url.href === scope.href || url.pathname.endsWith('/index.html')) ? page : url.href;
  const cache = await caches.open(CACHE);
  const kept = await cache.match(wanted, {ignoreSearch: true});
  if (kept) return kept;
  const extra = await caches.open(EXTRA);
  const fetched = await extra.match(url.href);
  if (fetched) return fetched;
  const response = await fetch(request);
  if (response.ok && onDemand.has(url.href)) await extra.put(url.href, response.clone());
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== scope.origin) return;
  event.respondWith(fromCache(request));
});
