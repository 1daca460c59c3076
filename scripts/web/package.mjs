// Makes the site a phone opens from the built page:
//   node package.mjs BUILT_PAGE_FOLDER SITE_FOLDER ASSETS_FOLDER RSVG_CONVERT
// - the page's script, WebAssembly, worker and packed assets under names that carry a hash of
//   their content (a server may let browsers keep them for a year: a new build has new names);
// - index.html, the page, naming them (its own name stays, so it is always asked for again);
// - the install manifest, its icons (our jaguar on the night sky, rasterised from our SVG art
//   at the sizes phones ask for) and a favicon;
// - sw.js, the worker that keeps the hashed files so the game starts offline after a first visit;
// - a brotli (.br) and a gzip (.gz) copy of every file, for servers that send them as they are
//   (scripts/web/serve.mjs does).
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [built, site, assets, rsvg] = process.argv.slice(2);
if (!built || !site || !assets || !rsvg) {
  console.error('usage: node package.mjs BUILT_PAGE_FOLDER SITE_FOLDER ASSETS_FOLDER RSVG_CONVERT');
  process.exit(2);
}

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);
// A file under a name with its content's hash: "vorla_mokel.wasm" -> "vorla_mokel.3f2a….wasm".
function hashedName(name, bytes) {
  const ext = name.endsWith('.worker.js') ? '.worker.js' : extname(name);
  return `${name.slice(0, name.length - ext.length)}.${hashOf(bytes)}${ext}`;
}

rmSync(site, { recursive: true, force: true });
mkdirSync(site, { recursive: true });
const files = new Map();  // name in the site -> bytes
const versioned = {};     // a name the page asks for -> its hashed name
function addVersioned(name, bytes) {
  const hashed = hashedName(name, bytes);
  files.set(hashed, bytes);
  versioned[name] = hashed;
  return hashed;
}

// --- the page's own files ----------------------------------------------------------------------
for (const name of ['vorla_mokel.wasm', 'vorla_mokel.data', 'vorla_mokel.worker.js', 'vorla_mokel.js']) {
  addVersioned(name, readFileSync(join(built, name)));
}

// --- pictures: the icon, drawn from our jaguar on the night sky --------------------------------
const svgBody = (text) => text.replace(/<\?xml[^>]*\?>/, '').replace(/^[\s\S]*?<svg[^>]*>/, '').replace(/<\/svg>\s*$/, '');
const jaguar = readFileSync(join(assets, 'art/icons/bare/icon_5.svg'), 'utf8');
// Full bleed (a phone cuts its own shape out of a maskable icon), the jaguar inside the middle
// 70 %, which every cut keeps.
const iconSvg = `<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
<defs>
<radialGradient id="vmIconSky" cx="50%" cy="42%" r="70%"><stop offset="0" stop-color="#3a2a78"/><stop offset="0.55" stop-color="#1a1240"/><stop offset="1" stop-color="#0b0820"/></radialGradient>
<radialGradient id="vmIconGlow" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#ffe27a" stop-opacity="0.55"/><stop offset="0.6" stop-color="#ff7a1a" stop-opacity="0.18"/><stop offset="1" stop-color="#ff7a1a" stop-opacity="0"/></radialGradient>
</defs>
<rect width="512" height="512" fill="url(#vmIconSky)"/>
<circle cx="256" cy="256" r="200" fill="url(#vmIconGlow)"/>
<svg x="86" y="86" width="340" height="340" viewBox="0 0 200 200">${svgBody(jaguar)}</svg>
</svg>
`;
const pictures = {};  // a picture's plain name -> its hashed name
function rasterise(name, size) {
  const png = execFileSync(rsvg, ['-w', String(size), '-h', String(size), '-f', 'png'], { input: iconSvg });
  pictures[name] = addVersioned(name, png);
  return png;
}
pictures['icon.svg'] = addVersioned('icon.svg', Buffer.from(iconSvg));
for (const size of [192, 512]) rasterise(`icon-${size}.png`, size);
rasterise('apple-touch-icon.png', 180);
// favicon.ico: one 32 x 32 PNG in an icon file's frame (a browser asks for it at this name).
const favicon = rasterise('favicon-32.png', 32);
const ico = Buffer.alloc(22);
ico.writeUInt16LE(0, 0); ico.writeUInt16LE(1, 2); ico.writeUInt16LE(1, 4);   // an icon file, one picture
ico.writeUInt8(32, 6); ico.writeUInt8(32, 7); ico.writeUInt8(0, 8); ico.writeUInt8(0, 9);
ico.writeUInt16LE(1, 10); ico.writeUInt16LE(32, 12);                          // planes, bits per pixel
ico.writeUInt32LE(favicon.length, 14); ico.writeUInt32LE(22, 18);             // its size and where it starts
files.set('favicon.ico', Buffer.concat([ico, favicon]));
// The pictures of the page's own screens (turn your phone, saved): our logo and night sky.
pictures['logo.svg'] = addVersioned('logo.svg', readFileSync(join(assets, 'art/ui/logo.svg')));
pictures['night.svg'] = addVersioned('night.svg', readFileSync(join(assets, 'art/backgrounds/plain_16x9.svg')));
pictures['turn.svg'] = addVersioned('turn.svg', readFileSync(new URL('../../platform/web/turn_phone.svg', import.meta.url)));

// --- the install manifest -------------------------------------------------------------------------
const theme = '#0b0820';
files.set('manifest.webmanifest', Buffer.from(JSON.stringify({
  name: 'Vorla Mokel',
  short_name: 'Vorla Mokel',
  description: 'A slot game played with play money: five reels, 25 lines, six bonus games.',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'landscape',
  background_color: theme,
  theme_color: theme,
  icons: [
    { src: pictures['icon-192.png'], sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: pictures['icon-512.png'], sizes: '512x512', type: 'image/png', purpose: 'any' },
    { src: pictures['icon-512.png'], sizes: '512x512', type: 'image/png', purpose: 'maskable' },
    { src: pictures['icon.svg'], sizes: 'any', type: 'image/svg+xml', purpose: 'any' },
  ],
}, null, 2)));

// --- the page ----------------------------------------------------------------------------------------
let html = readFileSync(join(built, 'vorla_mokel.html'), 'utf8');
const mainScript = 'src="vorla_mokel.js"';
if (!html.includes(mainScript)) throw new Error('the built page does not load vorla_mokel.js');
html = html.replace(mainScript, `src="${versioned['vorla_mokel.js']}"`);
const marker = '/*@VM_VERSIONED@*/{}';
if (!html.includes(marker)) throw new Error(`the built page has no ${marker}`);
html = html.replace(marker, JSON.stringify(versioned));
// The two big downloads start with the page: the script would ask for them only once it has come
// and started. As the script asks for them (a fetch and a request of the same origin), so that the
// browser hands it the answers it already has.
const preloadMarker = '<!--@VM_PRELOAD@-->';
if (!html.includes(preloadMarker)) throw new Error(`the built page has no ${preloadMarker}`);
html = html.replace(preloadMarker, ['vorla_mokel.wasm', 'vorla_mokel.data']
  .map((name) => `<link rel="preload" href="${versioned[name]}" as="fetch" crossorigin>`)
  .join('\n'));
// "@vm/NAME" in the page names one of the pictures above.
html = html.replace(/@vm\/([\w.-]+)/g, (all, name) => {
  if (!pictures[name]) throw new Error(`the page names ${name}, which is not made here`);
  return pictures[name];
});
files.set('index.html', Buffer.from(html));

// --- the offline worker --------------------------------------------------------------------------
const keep = [...Object.values(versioned)].sort();
const release = hashOf(Buffer.from(keep.join('\n')));
const sw = readFileSync(new URL('../../platform/web/sw.js', import.meta.url), 'utf8')
  .replace('/*@VM_RELEASE@*/""', JSON.stringify(release))
  .replace('/*@VM_FILES@*/[]', JSON.stringify(keep));
if (!sw.includes(release)) throw new Error('sw.js has no release marker');
files.set('sw.js', Buffer.from(sw));

// --- written out, each with its compressed copies ---------------------------------------------------
let raw = 0, br = 0;
for (const [name, bytes] of files) {
  writeFileSync(join(site, name), bytes);
  const b = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
                                                  [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
  const g = gzipSync(bytes, { level: 9 });
  // A copy that saves nothing is left out; the server then sends the file as it is.
  if (b.length < bytes.length) writeFileSync(join(site, `${name}.br`), b);
  if (g.length < bytes.length) writeFileSync(join(site, `${name}.gz`), g);
  raw += bytes.length;
  br += Math.min(b.length, bytes.length);
}
console.log(`site in ${site}: ${files.size} files, ${raw} bytes, ${br} with brotli (release ${release})`);
