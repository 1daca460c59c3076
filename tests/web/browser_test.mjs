// The browser build played in headless Chromium on a phone-sized, touch-only page:
//   node tests/web/browser_test.mjs SITE_FOLDER SCREENSHOT_FOLDER
// Serves the site on 127.0.0.1 and checks what a phone player meets:
//   - on a link of 9 Mbit/s and 150 ms: the bytes over the wire and the time to the first menu
//     frame on a first visit and on a reload (compressed files, long-lived hashed files, a page
//     that answers 304), with the goals 2.0 MB / 3.5 s and 50 KB / 1.5 s;
//   - the install manifest, its icons and the favicon, and the offline worker: with the network
//     off, a reload still starts the game;
//   - the menu, sound on the first touch, a tap as a press, a spin whose credit adds up, saves
//     that survive a reload, a second tab refused, no buttons to pages that do not exist;
//   - the player's folder in the browser's storage after the first menu and after playing: its
//     sprite rasters packed, and within a bound;
//   - another page opened in the tab and back (and forward and back again: the page comes from
//     the back/forward cache), and a frozen background tab resumed: the game is where it was,
//     with its sound, and a tap on SPIN still spins (on the menu a tap still presses);
//   - the phone's back gesture as the game's back button (on the menu it asks before leaving);
//     quitting ends on a page that says the game is saved and plays again;
//   - upright, the "turn your phone" screen and the game waiting where it was; faked cut-outs
//     move the game's safe area;
//   - the stand-ins' sheets (store, rewarded ad) in the game's language, marked as a demonstration;
//   - the console: the game's lines at debug level, no warning or error.
// Prints the figures; leaves screenshots in SCREENSHOT_FOLDER (menu, store sheet, rewarded ad and
// the turn screen at 844x390, 667x375 and 390x844; the play screen back from the cache and the
// menu asking before leaving at 844x390). The page's console is printed when a check
// fails, or always with VM_WEB_TEST_CONSOLE=1.
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir, homedir } from 'node:os';
import { dirname, join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const [siteFolder, shotFolder] = process.argv.slice(2);
if (!siteFolder || !shotFolder) {
  console.error('usage: node tests/web/browser_test.mjs SITE_FOLDER SCREENSHOT_FOLDER');
  process.exit(2);
}
const testStarted = Date.now();
const cache = process.env.VM_WEB_CACHE || join(process.env.XDG_CACHE_HOME || join(homedir(), '.cache'), 'vorla-mokel-web');
const require = createRequire(join(cache, 'node', 'package.json'));
const puppeteer = require('puppeteer-core');
const here = dirname(fileURLToPath(import.meta.url));

const phone = { deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const landscape = { ...phone, width: 844, height: 390, isLandscape: true };
const portrait = { ...landscape, width: 390, height: 844, isLandscape: false };
const shapes = [landscape, { ...phone, width: 667, height: 375, isLandscape: true }, portrait];
const userAgent = 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile';
// The phone's link: 9 Mbit/s each way, 150 ms.
const link = { download: 9e6 / 8, upload: 9e6 / 8, latency: 150 };
const goals = { firstBytes: 2.0e6, firstMs: 3500, reloadBytes: 50e3, reloadMs: 1500 };

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures++;
  return ok;
}

// The site's server on a free port of 127.0.0.1, printing each answer it sends.
function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [join(here, '../../scripts/web/serve.mjs'), folder, '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'], env: { ...process.env, VM_SERVE_LOG: '1' } });
    const answers = [];
    server.on('error', reject);
    const lines = createInterface({ input: server.stdout });
    lines.once('line', (line) => {
      const m = line.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve({ server, url: m[0], answers }); else reject(new Error(`server said: ${line}`));
      lines.on('line', (l) => { try { answers.push(JSON.parse(l)); } catch { /* not an answer */ } });
    });
  });
}

const state = (page) => page.evaluate(() => JSON.parse(Module.ccall('vm_test_state', 'string')));
const texts = (page, root) => page.evaluate((r) => JSON.parse(Module.ccall('vm_texts_under', 'string', ['string'], [r])), root);
const frames = async (page) => (await state(page)).frames;
// Waits for n animation frames of the page (at most 5 s: a page that draws none must not hang the test).
const nextFrames = (page, n = 2) => page.evaluate((k) => new Promise((r) => {
  const step = () => (k-- > 0 ? requestAnimationFrame(step) : r());
  step();
  setTimeout(r, 5000);
}), n);

// Waits until the game's state satisfies `test` (a function of the state, run in the page).
async function until(page, test, what, timeout = 60000) {
  try {
    await page.waitForFunction(`(() => { try { const s = JSON.parse(Module.ccall('vm_test_state', 'string'));
                                 return (${test})(s); } catch (e) { return false; } })()`, { timeout, polling: 100 });
    return true;
  } catch (e) {
    check(false, what, `timed out; state ${JSON.stringify(await state(page).catch(() => null))}`);
    return false;
  }
}

async function firstMenuFrame(page, timeout = 180000) {
  await page.waitForFunction('window.Module && Module.vmFirstMenuFrameMs !== undefined', { timeout, polling: 50 });
  return page.evaluate(() => Module.vmFirstMenuFrameMs);
}

// Where the object `name` under the top-level object `root` is, in the page's CSS pixels.
async function whereIs(page, root, name) {
  return page.evaluate((r, n) => {
    const c = JSON.parse(Module.ccall('vm_center_of', 'string', ['string', 'string'], [r, n]));
    if (c.x === undefined) return null;
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return { x: box.left + c.x * box.width / canvas.width, y: box.top + c.y * box.height / canvas.height };
  }, root, name);
}

// A finger tap at the centre of the object `name` under the top-level object `root`.
async function tap(page, root, name) {
  const at = await whereIs(page, root, name);
  if (!check(at !== null, `"${name}" is on the screen to tap`)) return false;
  await page.touchscreen.tap(at.x, at.y);
  return true;
}

// Every write of the player's folder to IndexedDB that was asked for has finished.
async function storageSettled(page, writesBefore) {
  await page.waitForFunction((n) => Module.vmStorage && !Module.vmStorage.busy && Module.vmStorage.writes > n,
                             { timeout: 20000, polling: 50 }, writesBefore);
  return page.evaluate(() => ({ ...Module.vmStorage }));
}

// Leaves the game for another page and comes back with the browser's back (and after forward to
// the other page, back once more): the page comes back from the back/forward cache. Then checks
// that it is where it was, draws and has its sound.
async function backAndForward(page, where) {
  const cdp = await page.createCDPSession();
  await cdp.send('Page.enable');
  const notCached = [];
  // Only the game's page counts (the other page, about:blank, is never kept).
  cdp.on('Page.backForwardCacheNotUsed', (e) => {
    const page = e.notRestoredExplanationsTree ? e.notRestoredExplanationsTree.url : url;
    if (page.startsWith(url)) notCached.push(e.notRestoredExplanations.map((r) => r.reason).join(', '));
  });
  const before = await state(page);
  const returns = await page.evaluate(() => vmPage.returns.fromCache);
  // Another page opened in the tab, then back to the game; forward to the other page again and
  // back once more: each time the game comes from the cache.
  const cameBack = async (n, how) => {
    const back = await page.waitForFunction((k) => window.vmPage && vmPage.returns.fromCache > k, { timeout: 20000 }, n)
      .then(() => true, () => false);
    return check(back && notCached.length === 0, `[${where}] ${how}, the game comes from the back/forward cache`, notCached.join(' | '));
  };
  await page.goto('about:blank');
  await page.goBack({ timeout: 20000 }).catch(() => {});
  let back = await cameBack(returns, 'back');
  if (back) {
    await page.goForward({ timeout: 20000 }).catch(() => {});
    check(await page.evaluate(() => location.href) === 'about:blank', `[${where}] forward leaves the game again`);
    await page.goBack({ timeout: 20000 }).catch(() => {});
    back = await cameBack(returns + 1, 'back again');
  }
  if (back) {
    await until(page, `(s) => s.frames > ${(await frames(page)) + 5}`, `[${where}] back from the cache, the game draws again`, 10000);
    const s = await state(page);
    check(s.screen === before.screen && s.credit === before.credit && s.spins === before.spins,
          `[${where}] back from the cache, the game is where it was`, `${before.screen} ${before.credit} -> ${s.screen} ${s.credit}`);
    const sound = await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 })
      .then(() => true, () => false);
    check(sound, `[${where}] back from the cache, the sound plays again`, await page.evaluate(() => Module.SDL2.audioContext.state));
    check(await page.evaluate(() => !!(history.state && history.state.vorlaMokel)), `[${where}] the back gesture is the game's again`);
  }
  await continuePastAppOpenAd(page, where);
  await cdp.detach();
}

// A game that comes back to the foreground may show its app-open ad, as on a phone: the player
// continues to the game from it.
async function continuePastAppOpenAd(page, where) {
  const adShown = () => JSON.parse(Module.ccall('vm_center_of', 'string', ['string', 'string'], ['PhoneOverlay', 'AdClose'])).x !== undefined;
  if (!(await page.waitForFunction(adShown, { timeout: 3000 }).then(() => true, () => false))) return;
  console.log(`[${where}] back in the foreground, the app-open ad shows`);
  for (let i = 0; i < 10 && await page.evaluate(adShown); i++) {
    await tap(page, 'PhoneOverlay', 'AdClose');
    await nextFrames(page, 10);
  }
  check(!(await page.evaluate(adShown)), `[${where}] the app-open ad leads back to the game`);
}

// Freezes the page as a browser freezes a background tab, and resumes it.
async function freezeAndResume(page, where) {
  const cdp = await page.createCDPSession();
  const before = await state(page);
  const resumed = await page.evaluate(() => vmPage.returns.resumed);
  await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
  await new Promise((r) => setTimeout(r, 1000));
  await cdp.send('Page.setWebLifecycleState', { state: 'active' });
  // The frozen tab was hidden; the player coming back to it shows it again (for as long as this
  // session lasts, so it is kept).
  await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  check(await page.waitForFunction(() => document.visibilityState === 'visible', { timeout: 10000 }).then(() => true, () => false),
        `[${where}] the tab is shown again`);
  check(await page.waitForFunction((n) => vmPage.returns.resumed > n, { timeout: 10000 }, resumed).then(() => true, () => false),
        `[${where}] the frozen page is resumed`);
  await until(page, `(s) => s.frames > ${(await frames(page)) + 5}`, `[${where}] resumed, the game draws again`, 10000);
  const s = await state(page);
  check(s.screen === before.screen && s.credit === before.credit, `[${where}] resumed, the game is where it was`,
        `${before.screen} -> ${s.screen}`);
  await continuePastAppOpenAd(page, where);
}

// Whether the game's state satisfies `test` within `timeout` ms (no check of its own).
const within = (page, test, timeout) => page.waitForFunction(
  `(() => { try { return (${test})(JSON.parse(Module.ccall('vm_test_state', 'string'))); } catch (e) { return false; } })()`,
  { timeout, polling: 100 }).then(() => true, () => false);

// A tap on SPIN plays one spin and moves the credit by what it bet and paid (the engine's counts,
// settled when the spin is; its presentation may go on after). A spin that opened a bonus game
// leaves the reels waiting for the player's picks, and the next spin is then left out (said so).
async function spinOnce(page, what) {
  if (!(await within(page, '(s) => s.screen === "Gameplay" && !s.presenting', 40000))) {
    console.log(`${what}: left out, the play screen is not at rest (a bonus game waits for the player's picks)`);
    return null;
  }
  const before = await state(page);
  if (!(await tap(page, 'Manager', 'SpinButton'))) return null;
  if (!(await until(page, `(s) => s.spins === ${before.spins + 1}`, `${what}: a tap on SPIN plays one spin`, 30000))) return null;
  const s = await state(page);
  const bet = s.creditIn - before.creditIn;
  const paid = s.creditOut - before.creditOut;
  check(bet === before.bet * before.lines && bet > 0, `${what}: the spin cost the bet times the lines`, `${bet}`);
  check(s.credit === before.credit - bet + paid, `${what}: the credit moved by the bet and the prize`,
        `${before.credit} - ${bet} + ${paid} = ${s.credit}`);
  await within(page, '(s) => !s.presenting', 40000);  // a big win's screen closes by itself
  return { before, after: await state(page), bet, paid };
}

// Bytes over the wire (bodies and headers, as the server sent them) since answer `from`.
const wireBytes = (answers, from) => answers.slice(from).reduce((n, a) => n + a.bytes + a.headerBytes, 0);

// What the player's folder holds in the browser's storage (IndexedDB, as the page last wrote it):
// its files and bytes, and of them the sprite rasters of the cache folder, how many of those are
// packed (the codec word of their header) and the largest. Asked only once the folder was
// restored, so the database is there (opened without a version, it is never changed).
const persisted = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('/persist');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result;
    const out = { files: 0, bytes: 0, rasters: 0, rasterBytes: 0, packed: 0, largest: 0 };
    const cursor = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
    cursor.onerror = () => { db.close(); reject(cursor.error); };
    cursor.onsuccess = () => {
      const c = cursor.result;
      if (!c) { db.close(); resolve(out); return; }
      const data = c.value.contents;
      if (data && data.byteLength !== undefined) {
        out.files++;
        out.bytes += data.byteLength;
        if (/\/sprites\/[^/]+\.raster$/.test(String(c.key))) {
          const bytes = new Uint8Array(data.buffer || data, data.byteOffset || 0, data.byteLength);
          out.rasters++;
          out.rasterBytes += bytes.length;
          out.largest = Math.max(out.largest, bytes.length);
          // The header: "VMRAST" and its layout's number, the key, the sizes, opaque, the codec (0: raw).
          const magic = String.fromCharCode(...bytes.subarray(0, 6));
          if (magic === 'VMRAST' && bytes.length >= 40 && new DataView(bytes.buffer, bytes.byteOffset).getUint32(36, true) !== 0) out.packed++;
        }
      }
      c.continue();
    };
  };
}));
// The sprite rasters a phone keeps in its storage after the first menu and after playing: every
// one packed, all of them together within a bound (kept as they are, the menu's are 7 MB, the
// backdrop alone 5.7 MB, and those of this test's play 21 MB; packed, 0.3 MB and 2.5 MB).
async function checkPersisted(page, when, rasterBound) {
  const p = await persisted(page);
  const mb = (b) => `${(b / 1e6).toFixed(2)} MB`;
  const said = `${p.rasters} rasters, ${mb(p.rasterBytes)}, largest ${mb(p.largest)}; ${p.files} files, ${mb(p.bytes)} in all`;
  console.log(`the player's folder in the browser storage ${when}: ${said}`);
  check(p.rasters > 0 && p.packed === p.rasters, `${when}, the stored sprite rasters are packed`, `${p.packed} of ${p.rasters}`);
  check(p.rasterBytes <= rasterBound, `${when}, the stored sprite rasters take at most ${mb(rasterBound)}`, said);
  return p;
}

const profile = mkdtempSync(join(tmpdir(), 'vm-web-test-'));
mkdirSync(shotFolder, { recursive: true });
const { server, url, answers } = await serve(siteFolder);
const browser = await puppeteer.launch({
  protocolTimeout: 60000,
  executablePath: process.env.VM_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,  // the page's IndexedDB and offline worker live here, for this run only
  args: ['--no-sandbox', '--disable-dev-shm-usage', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
         '--autoplay-policy=user-gesture-required', '--mute-audio'],
});
const consoleLines = [];
const figures = {};
try {
  const page = await browser.newPage();
  page.on('console', (m) => consoleLines.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => consoleLines.push({ type: 'pageerror', text: e.message }));
  await page.emulate({ userAgent, viewport: landscape });

  // --- first visit on the phone's link: bytes and time ---------------------------------------
  await page.emulateNetworkConditions(link);
  let from = answers.length;
  await page.goto(url, { waitUntil: 'load', timeout: 120000 });
  figures.firstMs = await firstMenuFrame(page);
  // The offline worker starts after the menu and keeps the files the page fetched.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null ||
                                    navigator.serviceWorker.getRegistration().then((r) => r && r.active), { timeout: 30000, polling: 200 });
  await page.evaluate(() => navigator.serviceWorker.ready);
  figures.firstBytes = wireBytes(answers, from);
  const first = answers.slice(from);
  const byName = (re) => first.find((a) => re.test(a.path));
  const wasm = byName(/\.wasm$/);
  check(wasm && wasm.encoding === 'br' && wasm.cache.includes('immutable'),
        'the WebAssembly is sent brotli-compressed, kept for a year', JSON.stringify(wasm));
  const pageAnswer = byName(/^\/$|index\.html$/);
  check(pageAnswer && pageAnswer.etag && pageAnswer.cache === 'no-cache', 'the page has a validator and is asked for again',
        JSON.stringify(pageAnswer));
  check(figures.firstBytes <= goals.firstBytes, `first visit: at most ${goals.firstBytes / 1e6} MB over the wire`,
        `${(figures.firstBytes / 1e6).toFixed(2)} MB`);
  // Times are reported against their goals, not checked: they depend on the machine.
  const timeGoal = (ms, goal, what) => console.log(`${ms <= goal ? 'goal' : 'MISS'} ${what}: first menu frame ` +
                                                   `${(ms / 1000).toFixed(2)} s (goal ${goal / 1000} s)`);
  timeGoal(figures.firstMs, goals.firstMs, 'first visit');

  from = answers.length;
  await page.reload({ waitUntil: 'load', timeout: 120000 });
  figures.reloadMs = await firstMenuFrame(page);
  await nextFrames(page, 5);
  figures.reloadBytes = wireBytes(answers, from);
  check(answers.slice(from).every((a) => a.status === 304 || !/\.(wasm|data|js)$/.test(a.path)),
        'a reload fetches none of the game\'s files again', answers.slice(from).map((a) => `${a.path} ${a.status}`).join(', '));
  check(figures.reloadBytes <= goals.reloadBytes, `reload: at most ${goals.reloadBytes / 1e3} KB over the wire`,
        `${(figures.reloadBytes / 1e3).toFixed(1)} KB`);
  timeGoal(figures.reloadMs, goals.reloadMs, 'reload');
  await page.emulateNetworkConditions(null);

  // --- installable: the manifest, its icons, the favicon ---------------------------------------
  const install = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const manifest = await (await fetch(link.href)).json();
    const icons = await Promise.all(manifest.icons.map(async (i) => {
      const r = await fetch(new URL(i.src, link.href));
      if (!r.ok) return { ...i, ok: false };
      if (i.type !== 'image/png') return { ...i, ok: true };
      const bitmap = await createImageBitmap(await r.blob());
      return { ...i, ok: `${bitmap.width}x${bitmap.height}` === i.sizes };
    }));
    const favicon = await fetch('favicon.ico');
    return { manifest, icons, favicon: favicon.ok && (await favicon.arrayBuffer()).byteLength > 0 };
  });
  const m = install.manifest;
  check(m.name === 'Vorla Mokel' && ['fullscreen', 'standalone'].includes(m.display) && m.orientation === 'landscape' &&
        /^#[0-9a-f]{6}$/i.test(m.theme_color) && m.start_url, 'the manifest names the game, full screen, landscape, a theme colour',
        JSON.stringify({ name: m.name, display: m.display, orientation: m.orientation, theme: m.theme_color }));
  const sizes = install.icons.filter((i) => i.ok === true).map((i) => `${i.sizes}/${i.purpose}`);
  check(['192x192/any', '512x512/any', '512x512/maskable'].every((s) => sizes.includes(s)),
        'the manifest\'s icons are there at the sizes phones ask for', sizes.join(' '));
  check(install.favicon, 'the page has a favicon');

  // --- the menu, sound, a touch, a save --------------------------------------------------------
  let s = await state(page);
  check(s.screen === 'MainMenu', 'the main menu opens', s.screen);
  check(s.width === landscape.width * 2 && s.height === landscape.height * 2,
        'the game fills the phone\'s screen at its pixel density', `${s.width}x${s.height}`);
  check(s.credit > 0, 'the player starts with credit', `${s.credit}`);
  // The maker's pages are not named by this build: the menu has no button that opens an address
  // where nothing is.
  for (const button of ['MoreGames', 'FollowUs']) {
    check(await whereIs(page, 'Canvas', button) === null, `the menu has no ${button} button to a page that does not exist`);
  }
  check(await page.evaluate(() => crossOriginIsolated), 'the page may use worker threads');
  // Headless Chromium lets any page play sound at once; a phone's browser keeps the audio
  // context suspended until the first touch. Suspend it the way the phone would, so the touch
  // below has to start it.
  const audioBefore = await page.evaluate(async () => {
    const c = Module.SDL2 && Module.SDL2.audioContext;
    if (!c) return 'none';
    if (c.state === 'running') await c.suspend();
    return c.state;
  });
  check(audioBefore === 'suspended', 'the game made its audio context', audioBefore);

  const writes = (await page.evaluate(() => Module.vmStorage.writes));
  const soundWasOff = s.soundOff;
  if (await tap(page, 'Canvas', 'Sound')) {
    await until(page, `(s) => s.soundOff === ${!soundWasOff}`, 'a tap on the sound button is a press');
  }
  const audioStarted = await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 })
    .then(() => true, () => false);
  check(audioStarted, 'sound starts with the first touch', await page.evaluate(() => Module.SDL2.audioContext.state));
  check(await page.evaluate(() => vmPage.fullScreenAsked === true), 'the first touch asks for full screen');
  // Headless Chromium's full screen keeps the page at the screen's size; the phone's shapes below
  // are the emulated viewport's.
  await page.evaluate(() => document.fullscreenElement && document.exitFullscreen()).catch(() => {});
  let storage = await storageSettled(page, writes);
  check(storage.failures === 0, 'the sound setting reached the browser storage', JSON.stringify(storage));
  figures.afterMenu = await checkPersisted(page, 'after the first menu', 1e6);


  // --- a spin: the credit moves by what the engine bet and paid ------------------------------
  if (await tap(page, 'Canvas', 'Play') && await until(page, "(s) => s.screen === 'Gameplay'", 'Play opens the reels')) {
    await until(page, '(s) => s.creditPlate === String(s.credit)', 'the credit plate shows the credit');
    const writesBeforeSpin = (await page.evaluate(() => Module.vmStorage.writes));
    const spun = await spinOnce(page, 'a spin');
    if (spun) {
      s = spun.after;
      if (s.screen === 'Gameplay') {
        check(s.creditPlate === String(s.credit), 'the credit plate shows the engine\'s credit', `${s.creditPlate}`);
      }
      console.log(`spin: credit ${spun.before.credit} -> ${s.credit} (bet ${spun.bet}, paid ${spun.paid})`);
      storage = await storageSettled(page, writesBeforeSpin);
      check(storage.failures === 0, 'the spin reached the browser storage', JSON.stringify(storage));
    }
  }

  // --- back and forward, a frozen tab: the game goes on where it was and answers taps -------------
  if ((await state(page)).screen === 'Gameplay') {
    await backAndForward(page, 'play screen');
    await page.screenshot({ path: join(shotFolder, 'back-from-cache-844x390.png') });
    await spinOnce(page, 'after back and forward');
    await freezeAndResume(page, 'play screen');
    await spinOnce(page, 'after a frozen tab resumed');
  }

  // --- upright: the turn screen, and the game waits where it was ---------------------------------
  const upright = await state(page);
  await page.setViewport(portrait);
  await page.waitForFunction(() => getComputedStyle(document.getElementById('vm-turn')).display !== 'none', { timeout: 5000 })
    .catch(() => {});
  const turn = await page.evaluate(() => ({ shown: getComputedStyle(document.getElementById('vm-turn')).display !== 'none',
                                            text: document.querySelector('#vm-turn h1').textContent }));
  check(turn.shown && turn.text === 'Turn your phone', 'upright, the page asks to turn the phone', JSON.stringify(turn));
  const waiting = await frames(page);
  await nextFrames(page, 10);
  check((await frames(page)) === waiting, 'upright, the game waits (no frame runs)');
  await page.setViewport(landscape);
  await until(page, `(s) => s.frames > ${waiting}`, 'turned back, the game goes on');
  s = await state(page);
  check(s.screen === upright.screen && s.credit === upright.credit && s.spins === upright.spins,
        'turned back, the game is where it was', `${upright.screen} -> ${s.screen}`);

  // --- cut-outs: faked insets move the game's safe area --------------------------------------------
  {
    const cdp = await page.createCDPSession();
    const insets = { top: 0, topMax: 0, left: 48, leftMax: 48, bottom: 21, bottomMax: 21, right: 48, rightMax: 48 };
    const faked = await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets }).then(() => true, (e) => e.message);
    if (check(faked === true, 'the browser fakes a notch', String(faked))) {
      const w = landscape.width * 2, h = landscape.height * 2;
      const want = [48 * 2, 21 * 2, w - 2 * 48 * 2, h - 21 * 2];
      await until(page, `(s) => JSON.stringify(s.safeArea) === '${JSON.stringify(want)}'`,
                  'the faked notch reaches the game\'s safe area', 5000);
      await nextFrames(page, 2);
      const scr = (await state(page)).screen;
      const corner = await whereIs(page, scr === 'Gameplay' ? 'Manager' : 'Canvas', scr === 'Gameplay' ? 'Back' : 'Quit');
      check(corner && corner.x > 48, 'the corner button stands clear of the notch', JSON.stringify(corner));
      await page.screenshot({ path: join(shotFolder, 'notch-844x390.png') });
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
      await until(page, `(s) => s.safeArea[2] === ${w}`, 'without the notch the whole window is safe again', 5000);
    }
    await cdp.detach();
  }

  // --- the back gesture ----------------------------------------------------------------------------
  if ((await state(page)).screen === 'Gameplay') {
    await page.goBack();
    await until(page, "(s) => s.screen === 'MainMenu'", 'the back gesture on the play screen opens the menu', 10000);
  }
  await nextFrames(page, 3);
  check(await page.evaluate(() => location.href) === url, 'the back gesture leaves the page where it is');
  // On the menu, back asks before leaving; "Stay" closes the question.
  if ((await state(page)).screen === 'MainMenu') {
    await page.goBack();
    const asked = await page.waitForFunction(() => JSON.parse(Module.ccall('vm_center_of', 'string', ['string', 'string'],
                                                                        ['Canvas', 'Confirm'])).x !== undefined,
                                             { timeout: 10000 }).then(() => true, () => false);
    check(asked, 'the back gesture on the menu asks before leaving');
    await nextFrames(page, 3);
    check(await page.evaluate(() => location.href) === url && (await state(page)).screen === 'MainMenu',
          'asking, the game stays on its page and menu');
    if (asked) {
      await page.screenshot({ path: join(shotFolder, 'back-on-menu-844x390.png') });
      await tap(page, 'Canvas', 'Cancel');
      check(await page.waitForFunction(() => JSON.parse(Module.ccall('vm_center_of', 'string', ['string', 'string'],
                                                                     ['Canvas', 'Confirm'])).x === undefined,
                                       { timeout: 10000 }).then(() => true, () => false), '"Stay" closes the question');
    }
    // The menu too comes back from the back/forward cache and answers a tap.
    await backAndForward(page, 'menu');
    const soundWas = (await state(page)).soundOff;
    if (await tap(page, 'Canvas', 'Sound')) {
      await until(page, `(s) => s.soundOff === ${!soundWas}`, 'back from the cache, a tap on the menu is a press', 10000);
      await tap(page, 'Canvas', 'Sound');
      await until(page, `(s) => s.soundOff === ${soundWas}`, 'and another', 10000);
    }
  }

  // --- quitting: the game is saved and can be played again --------------------------------------------
  const beforeQuit = await state(page);
  if (await tap(page, 'Canvas', 'Quit') && await tap(page, 'Canvas', 'Confirm')) {
    const ended = await page.waitForFunction(() => document.body.classList.contains('vm-ended'), { timeout: 15000 })
      .then(() => true, () => false);
    const said = await page.evaluate(() => ({ title: document.getElementById('vm-ended-title').textContent,
                                              saved: Module.vmEndedSaved }));
    check(ended && said.saved === true && said.title === 'Your game is saved', 'quitting says the game is saved', JSON.stringify(said));
    await page.screenshot({ path: join(shotFolder, 'quit-844x390.png') });
    if (ended) figures.afterPlay = await checkPersisted(page, 'after playing and quitting', 5e6);
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.tap('#vm-play-again')]);
    await firstMenuFrame(page);
    s = await state(page);
    check(s.credit === beforeQuit.credit && s.soundOff === beforeQuit.soundOff, 'playing again goes on from the save',
          `${beforeQuit.credit} -> ${s.credit}`);
  }

  // --- a second tab would overwrite the first one's saves: it is refused --------------------
  const second = await browser.newPage();
  await second.emulate({ userAgent, viewport: landscape });
  await second.goto(url, { waitUntil: 'load', timeout: 120000 });
  const refused = await second.waitForFunction('window.Module && Module.vmRefused === true', { timeout: 30000, polling: 100 })
    .then(() => true, () => false);
  check(refused, 'a second tab of the game does not start');
  if (refused) {
    const said = await second.$eval('#status', (e) => e.textContent);
    check(/already open/.test(said), 'the second tab says why', said);
    check(await second.evaluate(() => Module.vmFirstMenuFrameMs === undefined), 'the second tab drew no menu');
  }
  await second.close();

  // --- offline: the offline worker starts the game ----------------------------------------------
  const beforeOffline = await state(page);
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load', timeout: 60000 }).catch((e) => check(false, 'the page reloads offline', e.message));
  const offline = await firstMenuFrame(page, 30000).then(() => true, () => false);
  check(offline, 'with the network off, a reload starts the game');
  if (offline) {
    s = await state(page);
    check(s.credit === beforeOffline.credit, 'offline, the saved credit is there', `${s.credit}`);
  }
  await page.setOfflineMode(false);

  // --- the console ------------------------------------------------------------------------------
  // Chromium's own notice that SDL's audio output uses a deprecated node is the browser's, not
  // the game's, as is its report of the page asked of the network while it was off (the offline
  // worker answered it); the second tab's refusal is an error on purpose.
  const loud = consoleLines.filter((l) => ['warn', 'warning', 'error', 'pageerror'].includes(l.type) &&
                                          !/already open|ScriptProcessorNode is deprecated|ERR_INTERNET_DISCONNECTED/.test(l.text));
  check(loud.length === 0, 'the page logged no warning or error', loud.map((l) => `${l.type}: ${l.text}`).slice(0, 5).join(' | '));
  check(consoleLines.filter((l) => l.type === 'debug').length > 10, 'the game\'s own lines are at debug level');
  await page.close();

  // --- the stand-ins in three languages, and pictures of the phone's shapes --------------------------
  const sheets = {
    en: { store: ['Demonstration', 'No money is charged'], ad: ['Demonstration', 'Reward in'] },
    pt: { store: ['Demonstração', 'Nenhum dinheiro é cobrado'], ad: ['Demonstração', 'Recompensa em'] },
    es: { store: ['Demostración', 'No se cobra dinero'], ad: ['Demostración', 'Recompensa en'] },
  };
  for (const [language, want] of Object.entries(sheets)) {
    const context = await browser.createBrowserContext();
    const p = await context.newPage();
    p.on('console', (msg) => consoleLines.push({ type: msg.type(), text: `[${language}] ${msg.text()}` }));
    await p.evaluateOnNewDocument((l) => {
      Object.defineProperty(navigator, 'language', { get: () => l });
      Object.defineProperty(navigator, 'languages', { get: () => [l] });
    }, language === 'pt' ? 'pt-BR' : language);
    const shots = language === 'en' ? shapes : [landscape];
    await p.emulate({ userAgent, viewport: shots[0] });
    await p.goto(url, { waitUntil: 'load', timeout: 120000 });
    await firstMenuFrame(p);
    for (const shape of shots) {
      const size = `${shape.width}x${shape.height}`;
      await p.setViewport(shape);
      const upright = shape.height > shape.width;
      if (upright) {
        await p.waitForFunction(() => getComputedStyle(document.getElementById('vm-turn')).display !== 'none', { timeout: 5000 });
        await p.screenshot({ path: join(shotFolder, `turn-${size}.png`) });
        continue;
      }
      await until(p, `(s) => s.width === ${shape.width * 2} && s.screen === 'MainMenu'`, `the menu fits ${size}`, 10000);
      await nextFrames(p, 3);
      if (language === 'en') await p.screenshot({ path: join(shotFolder, `menu-${size}.png`) });
      if (!(await tap(p, 'Canvas', 'Store')) || !(await until(p, "(s) => s.screen === 'Store'", 'the store opens', 10000))) continue;
      await nextFrames(p, 3);
      // The store answers its set-up after a moment; a pack tapped before is refused, so the tap
      // is made again until the store's sheet opens.
      let sheet = false;
      for (let i = 0; i < 5 && !sheet && await tap(p, 'Canvas', 'Pack1'); i++) {
        sheet = await p.waitForFunction(() => JSON.parse(Module.ccall('vm_center_of', 'string', ['string', 'string'],
                                                                      ['PhoneOverlay', 'PurchaseBuy'])).x !== undefined,
                                        { timeout: 2000 }).then(() => true, () => false);
      }
      if (check(sheet, `[${language} ${size}] the store's sheet opens`)) {
        await nextFrames(p, 3);
        const said = (await texts(p, 'PhoneOverlay')).join(' | ');
        check(want.store.every((t) => said.includes(t)), `[${language} ${size}] the store sheet says it is a demonstration`, said);
        if (language === 'en') check(!/Comprar|Loja/.test(said), '[en] the store sheet is in English', said);
        await p.screenshot({ path: join(shotFolder, `store-sheet-${language}-${size}.png`) });
        await tap(p, 'PhoneOverlay', 'PurchaseCancel');
        await nextFrames(p, 3);
      }
      // A closed ad is replaced by a new one after a moment's loading: tapped again until it shows.
      {
        let shown = false;
        for (let i = 0; i < 8 && !shown && await tap(p, 'Canvas', 'WatchVideo'); i++) {
          shown = await p.waitForFunction(() => JSON.parse(Module.ccall('vm_center_of', 'string', ['string', 'string'],
                                                                        ['PhoneOverlay', 'AdClose'])).x !== undefined,
                                          { timeout: 2000 }).then(() => true, () => false);
        }
        if (check(shown, `[${language} ${size}] the rewarded ad shows`)) {
          await nextFrames(p, 3);
          const said = (await texts(p, 'PhoneOverlay')).join(' | ');
          check(want.ad.every((t) => said.includes(t)), `[${language} ${size}] the rewarded ad says it is a demonstration`, said);
          await p.screenshot({ path: join(shotFolder, `rewarded-ad-${language}-${size}.png`) });
          await tap(p, 'PhoneOverlay', 'AdClose');
          await nextFrames(p, 3);
        }
      }
      await tap(p, 'Canvas', 'Back');
      await until(p, "(s) => s.screen === 'MainMenu'", 'back to the menu', 10000);
    }
    await context.close();
  }

  const crashes = consoleLines.filter((l) => /pageerror|Aborted|RuntimeError|exception thrown/i.test(`${l.type} ${l.text}`));
  check(crashes.length === 0, 'the pages ran without errors', crashes.map((l) => l.text).join(' | '));
} catch (e) {
  check(false, 'the browser test ran to its end', e.stack || e.message);
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
if (failures || process.env.VM_WEB_TEST_CONSOLE === '1') {
  console.log('--- the pages\' console ---');
  for (const l of consoleLines) console.log(`${l.type}: ${l.text}`);
}
const f = (v, d, unit) => (v === undefined ? '?' : `${(v / d).toFixed(2)} ${unit}`);
console.log(`on a 9 Mbit/s, 150 ms link: first visit ${f(figures.firstBytes, 1e6, 'MB')} in ${f(figures.firstMs, 1000, 's')}, ` +
            `reload ${f(figures.reloadBytes, 1e3, 'KB')} in ${f(figures.reloadMs, 1000, 's')}`);
const stored = (p) => (p ? `${(p.rasterBytes / 1e6).toFixed(2)} MB in ${p.rasters}` : '?');
console.log(`sprite rasters in the browser storage: after the first menu ${stored(figures.afterMenu)}, ` +
            `after playing ${stored(figures.afterPlay)}`);
console.log(`browser test ran ${((Date.now() - testStarted) / 1000).toFixed(0)} s`);
console.log(failures ? `${failures} browser check(s) failed` : 'all browser checks passed');
process.exit(failures ? 1 : 0);
