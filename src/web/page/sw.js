// Keeps the page's files so it works offline once loaded: every file the
// build listed in files.txt is stored on install and served from the store
// first. A new build has a new version, which replaces the old store.
'use strict';
const store = 'tessk-@VERSION@';

self.addEventListener('install', (e) => {
  e.waitUntil((async () => {
    const list = await (await fetch('files.txt')).text();
    const files = ['./', ...list.split('\n').filter((f) => f)];
    const cache = await caches.open(store);
    await cache.addAll(files);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (e) => {
  e.waitUntil((async () => {
    for (const k of await caches.keys()) if (k !== store) await caches.delete(k);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET') return;
  e.respondWith((async () => {
    const hit = await caches.match(e.request, {ignoreSearch: true});
    return hit || fetch(e.request);
  })());
});
