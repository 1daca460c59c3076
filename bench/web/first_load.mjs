// The browser build's first visit on a phone's link, as a benchmark:
//   NODE_PATH=/usr/share/nodejs node bench/web/first_load.mjs [--runs N] SITE [OTHER_SITE]
// Serves SITE (build-web/site) on 127.0.0.1 and opens it N times (5 unless told) in headless
// Chromium as a phone (844x390 at 2x, touch) on a link of 9 Mbit/s each way and 150 ms, each time
// in a fresh profile (nothing cached, no offline worker, no saved game), and prints the median,
// least and most of the time from the start of the page's load to the game's first menu frame.
// With OTHER_SITE (an older build, say) the two are opened in turn (A B A B ...), so that they
// compare on a machine whose speed drifts. The first run of each is not counted.
// After each first visit the page writes the player's folder to the browser's storage (the
// sprite rasters it made among it) and is reloaded: the reload's time to the first menu frame is
// a warm start, the folder restored from the storage and the rasters read instead of made.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { homedir, loadavg, tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const args = process.argv.slice(2);
let runs = 5;
const sites = [];
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--runs') runs = Number(args[++i]);
  else sites.push(args[i]);
}
if (!(runs >= 1) || sites.length < 1 || sites.length > 2) {
  console.error('usage: node bench/web/first_load.mjs [--runs N] SITE [OTHER_SITE]');
  process.exit(2);
}
const cache = process.env.VM_WEB_CACHE || join(process.env.XDG_CACHE_HOME || join(homedir(), '.cache'), 'vorla-mokel-web');
const puppeteer = createRequire(join(cache, 'node', 'package.json'))('puppeteer-core');
const here = dirname(fileURLToPath(import.meta.url));

function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [join(here, '../../scripts/web/serve.mjs'), folder, '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    createInterface({ input: server.stdout }).once('line', (line) => {
      const m = line.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve({ server, url: m[0] }); else reject(new Error(`server said: ${line}`));
    });
  });
}

// One first visit and the reload after it: milliseconds from the start of each page load to the
// first menu frame.
async function firstVisit(url) {
  const profile = mkdtempSync(join(tmpdir(), 'vm-first-load-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.VM_CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'],
  });
  try {
    const page = await browser.newPage();
    await page.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile',
                         viewport: { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true } });
    await page.emulateNetworkConditions({ download: 9e6 / 8, upload: 9e6 / 8, latency: 150 });
    await page.goto(url, { waitUntil: 'load', timeout: 120000 });
    const menuFrame = () => page.waitForFunction('window.Module && Module.vmFirstMenuFrameMs !== undefined',
                                                 { timeout: 120000, polling: 20 })
      .then(() => page.evaluate(() => Module.vmFirstMenuFrameMs));
    const first = await menuFrame();
    // The rasters of the first menu are written on worker threads a moment after its frame; then
    // the folder goes to the storage.
    await new Promise((r) => setTimeout(r, 1500));
    await page.evaluate(() => new Promise((r) => Module.vmStorage.flush(r)));
    await page.reload({ waitUntil: 'load', timeout: 120000 });
    return { first, reload: await menuFrame() };
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const servers = await Promise.all(sites.map(serve));
const times = sites.map(() => []);
const reloads = sites.map(() => []);
try {
  for (let run = 0; run <= runs; run++) {
    for (let s = 0; s < sites.length; s++) {
      const ms = await firstVisit(servers[s].url);
      if (run > 0) {  // the first run of each warms the machine's own caches
        times[s].push(ms.first);
        reloads[s].push(ms.reload);
      }
    }
  }
} finally {
  for (const { server } of servers) server.kill();
}
const median = (v) => {
  const sorted = [...v].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const s = (ms) => `${(ms / 1000).toFixed(2)} s`;
const spread = (v) => `median ${s(median(v))} (least ${s(Math.min(...v))}, most ${s(Math.max(...v))})`;
sites.forEach((site, i) => {
  console.log(`${site}: first menu frame ${spread(times[i])} over ${runs} first visits at 9 Mbit/s, 150 ms; ` +
              `after a reload ${spread(reloads[i])}`);
});
if (sites.length === 2) {
  const ratio = (v) => median(v[0].map((t, i) => t / v[1][i])).toFixed(3);
  console.log(`ratio of each pair, first / second: median ${ratio(times)} on a first visit, ${ratio(reloads)} on a reload`);
}
console.log(`load average ${loadavg()[0].toFixed(1)}`);
