// The game's offline worker (scripts/web/package.mjs fills in the release and its files).
// The files whose names carry their content's hash never change: they are kept at install and
// answered from the keep. The page itself is asked of the network first (a new release shows at
// once) and answered from the keep when the network does not answer, so the game starts offline
// after a first visit. Releases before this one are dropped once it is active.
const RELEASE = /*@VM_RELEASE@*/"";
const FILES = /*@VM_FILES@*/[];
const KEEP = `vorla-mokel-${RELEASE}`;
const PAGE = './';

self.addEventListener('install', (event) => {
  // From the browser's own cache where it has them: the first visit fetched them already.
  event.waitUntil(caches.open(KEEP).then((keep) => keep.addAll([PAGE, ...FILES])).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('vorla-mokel-') && n !== KEEP).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

const versioned = new Set(FILES);

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
  if (versioned.has(name)) {
    event.respondWith(caches.open(KEEP).then((keep) => keep.match(request, { ignoreSearch: true })
      .then((kept) => kept || fetch(request))));
    return;
  }
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request)
      .then((answer) => {
        if (answer.ok) {
          const copy = answer.clone();
          caches.open(KEEP).then((keep) => keep.put(PAGE, copy));
        }
        return answer;
      })
      .catch(() => caches.open(KEEP).then((keep) => keep.match(PAGE)))
      .then((answer) => answer || Response.error()));
  }
});
