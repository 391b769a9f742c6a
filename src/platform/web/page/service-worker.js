// Keeps the page's files so that a page once loaded plays again without a network: the
// files every visit needs, and the music and movie only in the formats this browser plays
// (the page names them in the worker's address: ?music=ogg&movie=webm). What the page has
// already downloaded and put in the cache is not fetched again.
/* global kobbelBuild */
importScripts('build-info.js');
const cacheName = 'kobbel-' + kobbelBuild.stamp;
const chosen = new URLSearchParams(location.search);
// A format the build does not have adds nothing.
function formatFiles(kind) {
    const formats = kobbelBuild.formats[kind];
    const name = chosen.get(kind);
    return Object.prototype.hasOwnProperty.call(formats, name) ? formats[name] : [];
}
const files =
    ['./', 'build-info.js'].concat(kobbelBuild.files, formatFiles('music'), formatFiles('movie'));

self.addEventListener('install', function(event) {
    event.waitUntil(caches.open(cacheName)
                        .then(function(cache) {
                            return Promise.all(files.map(function(file) {
                                return cache.match(file).then(function(
                                    kept) { return kept || cache.add(file); });
                            }));
                        })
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
