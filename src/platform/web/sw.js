// The page's service worker: it keeps the page's own files after the first visit, so that the
// editor opens without a network too. The network comes first: a new build is never hidden
// behind a kept one, and the kept copy answers only when the network does not. The cache is
// named by the build (tools/web.sh writes the version in).
'use strict';

var CACHE = 'talmeron-@TALMO_WEB_VERSION@';
var FILES = ['./', 'index.html', 'page.css', 'manifest.webmanifest', 'talmo.js', 'talmo.wasm',
  'icons/16.png', 'icons/32.png', 'icons/192.png', 'icons/512.png'];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return cache.addAll(FILES);
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('talmeron-') === 0 && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(function(response) {
    if (response.ok && response.type === 'basic') {
      var copy = response.clone();
      caches.open(CACHE).then(function(cache) { return cache.put(request, copy); });
    }
    return response;
  }, function() {
    return caches.match(request, { ignoreSearch: true }).then(function(kept) {
      return kept || Response.error();
    });
  }));
});
