// Keeps the app's files for offline visits: installed with every file of one build, it answers from
// that cache first, so a second visit starts without the network. A new build is a new worker with a
// new cache, and the old cache goes once it takes over. The account server's API is never cached.
const CACHE = "lawh-@LAWH_BUILD@";
const FILES = ["./", "index.html", "page.js", "lawh.js", "lawh.wasm", "lawh.worker.js", "lawh.data"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("lawh-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return;
  // The page's query (its options) does not change the files.
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
