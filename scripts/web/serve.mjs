// Serves the built site (build-web/site) on 127.0.0.1: node serve.mjs FOLDER [PORT]. Port 0 picks
// a free one; the first line printed is the address. How it serves, as a host of the site should:
// - the two cross-origin isolation headers: the page runs worker threads on shared memory,
//   which browsers allow only to a cross-origin isolated page;
// - the brotli or gzip copy made beside each file (NAME.br, NAME.gz) when the browser takes it,
//   with Content-Encoding;
// - files whose names carry their content's hash kept by browsers for a year; every other file
//   (the page, the manifest, the offline worker) asked for again each time, with an ETag so an
//   unchanged one answers 304 without a body.
// With VM_SERVE_LOG=1 every answer is printed as a JSON line {path, status, encoding, bytes,
// headerBytes, cache, etag} (bytes: the body sent), for the browser test to count what went over
// the wire.
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const [folder, portText = '0'] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node serve.mjs FOLDER [PORT]');
  process.exit(2);
}
const root = normalize(folder);
const logAnswers = process.env.VM_SERVE_LOG === '1';
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml', '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json', '.ttf': 'font/ttf',
};
// "vorla_mokel.0123456789ab.wasm": twelve hex digits of the content's hash before the extension.
const versioned = /\.[0-9a-f]{12}\.[a-z.]+$/;

// Which copy to send: brotli, then gzip, when the browser says it takes them (q=0 refuses).
function encodingsTaken(header = '') {
  const taken = new Set();
  for (const entry of header.split(',')) {
    const [name, ...params] = entry.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

const etags = new Map();  // file -> [bytes, etag], so a file's tag is worked out once per content
function etagOf(file, body) {
  const known = etags.get(file);
  if (known && known[0] === body.length && known[2].equals(body)) return known[1];
  const tag = `"${createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`;
  etags.set(file, [body.length, tag, body]);
  return tag;
}

async function readFirst(candidates) {
  for (const [file, encoding] of candidates) {
    try {
      return { body: await readFile(file), encoding };
    } catch {
      // the next candidate
    }
  }
  return null;
}

const server = createServer(async (req, res) => {
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  // Nothing outside the folder, whatever the path says, and never a compressed copy by its name.
  if ((file !== root && !file.startsWith(root.endsWith(sep) ? root : root + sep)) || /\.(br|gz)$/.test(file)) {
    res.writeHead(403).end();
    return;
  }
  const taken = encodingsTaken(req.headers['accept-encoding']);
  const candidates = [];
  if (taken.has('br')) candidates.push([`${file}.br`, 'br']);
  if (taken.has('gzip')) candidates.push([`${file}.gz`, 'gzip']);
  candidates.push([file, null]);
  const found = await readFirst(candidates);
  let headers = {};
  const log = (status, encoding, bytes) => {
    if (!logAnswers) return;
    // eslint-disable-next-line no-underscore-dangle
    const headerBytes = typeof res._header === 'string' ? Buffer.byteLength(res._header) : 0;
    console.log(JSON.stringify({ path, status, encoding, bytes, headerBytes,
                                 cache: headers['Cache-Control'] ?? null, etag: headers.ETag ?? null }));
  };
  if (!found) {
    res.writeHead(404).end();
    log(404, null, 0);
    return;
  }
  headers = {
    'Content-Type': types[extname(file)] ?? 'application/octet-stream',
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp',
    'Vary': 'Accept-Encoding',
  };
  if (found.encoding) headers['Content-Encoding'] = found.encoding;
  if (versioned.test(file)) {
    headers['Cache-Control'] = 'public, max-age=31536000, immutable';
  } else {
    // The tag names the copy sent, so a gzip and a brotli copy never pass for each other.
    const tag = etagOf(`${file}|${found.encoding}`, found.body);
    headers['Cache-Control'] = 'no-cache';
    headers.ETag = tag;
    const asked = req.headers['if-none-match'];
    if (asked && asked.split(',').map((t) => t.trim().replace(/^W\//, '')).includes(tag)) {
      res.writeHead(304, headers).end();
      log(304, found.encoding, 0);
      return;
    }
  }
  headers['Content-Length'] = found.body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : found.body);
  log(200, found.encoding, req.method === 'HEAD' ? 0 : found.body.length);
});
server.listen(Number(portText), '127.0.0.1', () => {
  console.log(`Serving the game at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
});
