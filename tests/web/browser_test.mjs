// The browser build played in headless Chromium on a phone-sized, touch-only page:
//   node tests/web/browser_test.mjs PAGE_FOLDER SCREENSHOT_FOLDER
// Serves the page on 127.0.0.1, opens it with touch emulation, and checks what a player would
// see: the menu comes up, sound waits for the first touch, a tap works as a press, a spin is
// played and the credit moves as the engine says, a second tab is refused, a saved setting and
// the credit survive a reload, and the game follows the phone when it is turned.
// Prints the time to the first menu frame; leaves screenshots in SCREENSHOT_FOLDER. The page's
// console is printed when a check fails, or always with VM_WEB_TEST_CONSOLE=1.
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir, homedir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [pageFolder, shotFolder] = process.argv.slice(2);
if (!pageFolder || !shotFolder) {
  console.error('usage: node tests/web/browser_test.mjs PAGE_FOLDER SCREENSHOT_FOLDER');
  process.exit(2);
}
const cache = process.env.VM_WEB_CACHE || join(process.env.XDG_CACHE_HOME || join(homedir(), '.cache'), 'vorla-mokel-web');
const require = createRequire(join(cache, 'node', 'package.json'));
const puppeteer = require('puppeteer-core');
const here = dirname(fileURLToPath(import.meta.url));

const landscape = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const portrait = { ...landscape, width: 390, height: 844, isLandscape: false };

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures++;
  return ok;
}

// The page server, on a free port of 127.0.0.1.
function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [join(here, '../../scripts/web/serve.mjs'), folder, '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.once('data', (chunk) => {
      const m = String(chunk).match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve({ server, url: m[0] }); else reject(new Error(`server said: ${chunk}`));
    });
  });
}

const state = (page) => page.evaluate(() => JSON.parse(Module.ccall('vm_test_state', 'string')));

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

async function firstMenuFrame(page) {
  await page.waitForFunction('window.Module && Module.vmFirstMenuFrameMs !== undefined', { timeout: 180000, polling: 100 });
  return page.evaluate(() => Module.vmFirstMenuFrameMs);
}

// A finger tap at the centre of the object `name` under the top-level object `root`, converted
// from the game's pixels to the page's.
async function tap(page, root, name) {
  const at = await page.evaluate((r, n) => {
    const c = JSON.parse(Module.ccall('vm_center_of', 'string', ['string', 'string'], [r, n]));
    if (c.x === undefined) return null;
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return { x: box.left + c.x * box.width / canvas.width, y: box.top + c.y * box.height / canvas.height };
  }, root, name);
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

const profile = mkdtempSync(join(tmpdir(), 'vm-web-test-'));
mkdirSync(shotFolder, { recursive: true });
const { server, url } = await serve(pageFolder);
const browser = await puppeteer.launch({
  executablePath: process.env.VM_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,  // the page's IndexedDB lives here, for this run only
  args: ['--no-sandbox', '--disable-dev-shm-usage', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
         '--autoplay-policy=user-gesture-required', '--mute-audio'],
});
const consoleLines = [];
try {
  const page = await browser.newPage();
  page.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
  await page.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile', viewport: landscape });

  // --- first visit: the menu, sound, a touch, a save -----------------------------------------
  await page.goto(url, { waitUntil: 'load', timeout: 120000 });
  const startMs = await firstMenuFrame(page);
  console.log(`first main menu frame: ${startMs.toFixed(0)} ms after navigation start`);
  let s = await state(page);
  check(s.screen === 'MainMenu', 'the main menu opens', s.screen);
  check(s.width === landscape.width * 2 && s.height === landscape.height * 2,
        'the game fills the phone\'s screen at its pixel density', `${s.width}x${s.height}`);
  check(s.credit > 0, 'the player starts with credit', `${s.credit}`);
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
  await page.screenshot({ path: join(shotFolder, 'menu-landscape.png') });

  const writes = (await page.evaluate(() => Module.vmStorage.writes));
  const soundWasOff = s.soundOff;
  if (await tap(page, 'Canvas', 'Sound')) {
    await until(page, `(s) => s.soundOff === ${!soundWasOff}`, 'a tap on the sound button is a press');
  }
  const audioStarted = await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 })
    .then(() => true, () => false);
  check(audioStarted, 'sound starts with the first touch', await page.evaluate(() => Module.SDL2.audioContext.state));
  let storage = await storageSettled(page, writes);
  check(storage.failures === 0, 'the sound setting reached the browser storage', JSON.stringify(storage));

  // --- a spin: the credit moves by what the engine bet and paid ------------------------------
  if (await tap(page, 'Canvas', 'Play') && await until(page, "(s) => s.screen === 'Gameplay'", 'Play opens the reels')) {
    await until(page, '(s) => s.creditPlate === String(s.credit)', 'the credit plate shows the credit');
    const before = await state(page);
    const writesBeforeSpin = storage.writes;
    if (await tap(page, 'Manager', 'SpinButton') &&
        await until(page, `(s) => s.spins === ${before.spins + 1} && !s.presenting`, 'a tap on SPIN plays one spin', 90000)) {
      s = await state(page);
      const bet = s.creditIn - before.creditIn;
      const paid = s.creditOut - before.creditOut;
      check(bet === before.bet * before.lines, 'the spin cost the bet times the lines', `${bet}`);
      check(s.credit === before.credit - bet + paid, 'the credit moved by the bet and the prize',
            `${before.credit} - ${bet} + ${paid} = ${s.credit}`);
      if (s.screen === 'Gameplay') {
        check(s.creditPlate === String(s.credit), 'the credit plate shows the engine\'s credit', `${s.creditPlate}`);
      }
      console.log(`spin: credit ${before.credit} -> ${s.credit} (bet ${bet}, paid ${paid})`);
      await page.screenshot({ path: join(shotFolder, 'play-landscape.png') });
      storage = await storageSettled(page, writesBeforeSpin);
      check(storage.failures === 0, 'the spin reached the browser storage', JSON.stringify(storage));
    }
  }
  const beforeReload = await state(page);

  // --- a second tab would overwrite the first one's saves: it is refused --------------------
  const second = await browser.newPage();
  await second.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile', viewport: landscape });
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

  // --- the phone is turned: portrait letterboxes the landscape game -------------------------
  await page.setViewport(portrait);
  await until(page, `(s) => s.width === ${portrait.width * 2} && s.height === ${portrait.height * 2}`,
              'the game follows the phone into portrait');
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await page.screenshot({ path: join(shotFolder, `${beforeReload.screen === 'Gameplay' ? 'play' : 'menu'}-portrait.png`) });
  await page.setViewport(landscape);

  // --- second visit: what was saved is there --------------------------------------------------
  await page.reload({ waitUntil: 'load', timeout: 120000 });
  await firstMenuFrame(page);
  s = await state(page);
  check(s.soundOff === beforeReload.soundOff, 'the sound setting survived the reload', `${s.soundOff}`);
  check(s.credit === beforeReload.credit, 'the credit survived the reload', `${beforeReload.credit} -> ${s.credit}`);

  const crashes = consoleLines.filter((l) => /pageerror|Aborted|RuntimeError|exception thrown/i.test(l));
  check(crashes.length === 0, 'the page ran without errors', crashes.join(' | '));
} catch (e) {
  check(false, 'the browser test ran to its end', e.message);
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
if (failures || process.env.VM_WEB_TEST_CONSOLE === '1') {
  console.log('--- the page\'s console ---');
  for (const l of consoleLines) console.log(l);
}
console.log(failures ? `${failures} browser check(s) failed` : 'all browser checks passed');
process.exit(failures ? 1 : 0);
