// Keeps the page's files so that a page once loaded plays again without a network.
/* global kobbelBuild */
importScripts('build-info.js');
const cacheName = 'kobbel-' + kobbelBuild.stamp;
const files = ['./', 'build-info.js'].concat(kobbelBuild.files);

self.addEventListener('install', function(event) {
    event.waitUntil(caches.open(cacheName)
                        .then(function(cache) { return cache.addAll(files); })
                        .then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
    event.waitUntil(
        caches.keys()
            .then(function(names) {
                return Promise.all(
                    names
                        .filter(function(
                            name) { return name.startsWith('kobbel-') && name !== cacheName; })
                        .map(function(name) { return caches.delete(name); }));
            })
            .then(function() { return self.clients.claim(); }));
});

// The network first, so a new build is seen at once; the cache when there is none.
self.addEventListener('fetch', function(event) {
    if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin)
        return;
    event.respondWith(
        fetch(event.request).then(function(response) { return response; }).catch(function() {
            return caches.open(cacheName)
                .then(function(cache) { return cache.match(event.request, {ignoreSearch: true}); })
                .then(function(cached) { return cached || Response.error(); });
        }));
});
