// The browser build in headless chromium on the phone profile, with the native program measured
// beside it in the same run: the frame time of a race, the bytes a first visit transfers with
// compression, the time to the first drawn menu frame, and the memory a long race leaves.
// Usage: node bench/web/browser_bench.js [--smoke] [path/to/native/drift]
// --smoke only shows that every measurement still runs (seconds, not minutes); nothing is judged.
'use strict';

const { execFileSync, spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { launchPhone, missingForBrowser } = require('../../tests/web/support/browser');
const { startSiteServer } = require('../../tests/web/support/site_server');
const { ROOT, siteFolder } = require('../../tests/web/support/suite');

const smoke = process.argv.includes('--smoke');
const native = process.argv.slice(2).find((arg) => !arg.startsWith('--')) || path.join(ROOT, 'build', 'drift');
const RACE = ['--autoplay', '--mode', 'race', '--seed', '1'];
const FRAMES = smoke ? 60 : 1200;           // race frames timed
const WARM_UP_MS = smoke ? 500 : 3000;      // the race under way before the timing starts
const MEMORY_SECONDS = smoke ? 5 : 600;     // the long race, on the game's simulated clock
const VISITS = smoke ? 1 : 5;               // first visits timed

const MB = 1024 * 1024;
const median = (values) => percentile(values, 50);
function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}
const fixed = (value, digits = 1) => Number(value).toFixed(digits);

// Each game frame's own cost, and the time from one frame to the next: emscripten calls these
// hooks round every main-loop turn (one an animation frame).
function timeMainLoop() {
  window.frameMs = [];
  window.intervalMs = [];
  let start = 0;
  window.Module = Object.assign(window.Module || {}, {
    preMainLoop() {
      const now = performance.now();
      if (start) window.intervalMs.push(now - start);
      start = now;
    },
    postMainLoop() { window.frameMs.push(performance.now() - start); },
  });
}

async function withPhone(work) {
  const phone = await launchPhone();
  try {
    return await work(phone.context);
  } finally {
    await phone.close();
  }
}

async function waitForReady(page) {
  await page.waitForFunction(() => performance.getEntriesByName('drift: ready').length > 0, null,
                             { timeout: 120000, polling: 20 });
  return page.evaluate(() => performance.getEntriesByName('drift: ready')[0].startTime);
}

// A new player's first visit on a host of its own: the bytes the host sent until the offline
// cache was filled, and the time from navigation to the first menu frame; then the second visit's.
async function visits(site) {
  const first = [];
  const second = [];
  let bytes = 0;
  let pageBytes = 0;
  for (let i = 0; i < VISITS; i++) {
    const host = await startSiteServer(site);
    try {
      await withPhone(async (context) => {
        const page = await context.newPage();
        await page.goto(host.url);
        first.push(await waitForReady(page));
        pageBytes = host.stats.bytes;
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
        await page.waitForTimeout(500);
        bytes = host.stats.bytes;
        await page.close();
        const again = await context.newPage();
        await again.goto(host.url);
        second.push(await waitForReady(again));
      });
    } finally {
      await host.stop();
    }
  }
  return { first: median(first), second: median(second), bytes, pageBytes };
}

async function raceFrames(url) {
  return withPhone(async (context) => {
    const page = await context.newPage();
    await page.addInitScript(`window.Module = { arguments: ${JSON.stringify(RACE)} };`);
    await page.addInitScript(timeMainLoop);
    await page.goto(url);
    await waitForReady(page);
    await page.waitForTimeout(WARM_UP_MS);
    const from = await page.evaluate(() => window.frameMs.length);
    await page.waitForFunction((n) => window.frameMs.length >= n, from + FRAMES, { timeout: 600000, polling: 500 });
    const frames = await page.evaluate((start) => window.frameMs.slice(start), from);
    const intervals = await page.evaluate((start) => window.intervalMs.slice(start), from);
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    return { frames, intervals, canvas };
  });
}

// Wasm memory and JavaScript heap through a long race on the simulated clock, sampled as it goes.
async function longRace(url) {
  return withPhone(async (context) => {
    const page = await context.newPage();
    const samples = [];
    let done = false;
    page.on('console', (message) => { if (message.text().includes('"end": "time"')) done = true; });
    await page.addInitScript(`window.Module = { arguments: ${JSON.stringify([...RACE, '--seconds', String(MEMORY_SECONDS), '--summary'])} };`);
    await page.goto(url);
    const cdp = await context.newCDPSession(page);
    const started = Date.now();
    while (!done && Date.now() - started < 3600000) {
      await page.waitForTimeout(smoke ? 500 : 5000);
      const wasm = await page.evaluate(() => (typeof wasmMemory === 'object' ? wasmMemory.buffer.byteLength : 0));
      const { usedSize } = await cdp.send('Runtime.getHeapUsage');
      samples.push({ wasm, js: usedSize });
    }
    if (!done) throw new Error('the long race did not end');
    return samples;
  });
}

// The native program beside it: the same race in a window of the canvas's size under Xvfb (its
// frame log: the time between the frames it showed), and headless, drawn in software at its own
// 720x1280 (the time a frame takes when nothing waits for the screen).
function nativeWindowRace([width, height]) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'drift-bench-'));
  try {
    const log = path.join(folder, 'frames.txt');
    const seconds = 3 + FRAMES / 60;
    spawnSync('xvfb-run', ['-a', '-s', `-screen 0 ${width + 40}x${height + 80}x24`, native, ...RACE, '--window',
                           `${width}x${height}`, '--prefs', path.join(folder, 'progress.db'), '--seconds', String(seconds),
                           '--frame-log', log], { stdio: 'ignore', timeout: (seconds + 60) * 1000 });
    return fs.existsSync(log) ? fs.readFileSync(log, 'utf8').split('\n').filter(Boolean).map(Number).slice(60) : [];
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

function nativeHeadlessFrame() {
  const shot = path.join(os.tmpdir(), `drift-bench-${process.pid}.png`);
  const started = process.hrtime.bigint();
  const out = execFileSync(native, ['--headless', ...RACE, '--seconds', String(Math.max(20, FRAMES / 60)), '--summary',
                                    '--screenshot', shot], { encoding: 'utf8' });
  fs.rmSync(shot, { force: true });
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  const frames = out.split('\n').filter((l) => l.startsWith('{')).reduce((n, l) => n + JSON.parse(l).frames, 0);
  return ms / frames;
}

function nativeFirstFrame() {
  const times = [];
  for (let i = 0; i < VISITS; i++) {
    const started = process.hrtime.bigint();
    // As bench_startup: one frame drawn, and the screenshot's folder missing, so no PNG is encoded.
    spawnSync(native, ['--headless', '--seconds', '0.0167', '--screenshot', '/nonexistent-folder/frame.png'],
              { stdio: 'ignore' });
    times.push(Number(process.hrtime.bigint() - started) / 1e6);
  }
  return median(times);
}

// The native program (without its debugging symbols) and its assets, each file compressed as a
// download would be.
function nativeBytes() {
  const program = path.join(os.tmpdir(), `drift-bench-${process.pid}`);
  execFileSync('strip', ['-o', program, native]);
  const files = [program];
  const walk = (folder) => {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
      const full = path.join(folder, entry.name);
      if (entry.isDirectory()) walk(full);
      else files.push(full);
    }
  };
  walk(path.join(ROOT, 'assets'));
  const bytes = files.reduce((sum, file) => sum + zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length, 0);
  fs.rmSync(program, { force: true });
  return bytes;
}

function nativePeakMemory() {
  return new Promise((resolve, reject) => {
    const run = spawn('/usr/bin/time', ['-f', '%M', native, '--headless', '--autoplay', '--mode', 'race', '--seed', '1',
                                        '--seconds', String(MEMORY_SECONDS)], { stdio: ['ignore', 'ignore', 'pipe'] });
    let err = '';
    run.stderr.on('data', (d) => { err += d; });
    run.on('error', reject);
    run.on('close', () => resolve(Number(err.trim().split('\n').at(-1)) * 1024));
  });
}

async function main() {
  const site = siteFolder();
  const missing = missingForBrowser(site);
  if (missing) {
    console.log(`browser bench: missing ${missing}, nothing measured`);
    process.exit(process.env.CI === 'true' ? 1 : 0);
  }
  const host = await startSiteServer(site);
  try {
    const load = await visits(site);
    const nativeStart = nativeFirstFrame();
    console.log(`first visit: ${fixed(load.bytes / MB, 2)} MB transferred with compression (the page ${fixed(load.pageBytes / MB, 2)} MB,` +
                ` the offline cache's revalidation the rest); native program and assets ${fixed(nativeBytes() / MB, 2)} MB gzipped (target <= 4 MB)`);
    console.log(`first menu frame: ${fixed(load.first, 0)} ms from navigation on a first visit, ${fixed(load.second, 0)} ms on a second` +
                ` (offline cache); native ${fixed(nativeStart, 0)} ms, ratio ${fixed(load.first / nativeStart)} (target <= 1500 ms)`);

    const race = await raceFrames(host.url);
    const windowed = nativeWindowRace(race.canvas);
    const headless = nativeHeadlessFrame();
    const spread = (values) => `median ${fixed(median(values), 2)} ms, 99th percentile ${fixed(percentile(values, 99), 2)} ms`;
    console.log(`race frame in the browser (${race.frames.length} frames, canvas ${race.canvas.join('x')}): the game's work` +
                ` ${spread(race.frames)} (targets <= 8 / <= 16 ms); from frame to frame ${spread(race.intervals)}`);
    console.log(`race frame natively: window ${race.canvas.join('x')} under Xvfb from frame to frame ` +
                `${windowed.length ? spread(windowed) : '(not measured: no xvfb-run)'}; headless in software at 720x1280` +
                ` ${fixed(headless, 2)} ms a frame; browser work / native headless frame ${fixed(median(race.frames) / headless, 2)}` +
                (windowed.length ? `, browser / native frame to frame ${fixed(median(race.intervals) / median(windowed), 2)}` : ''));

    const samples = await longRace(host.url);
    const total = (s) => s.wasm + s.js;
    const early = samples[Math.min(samples.length - 1, Math.floor(samples.length / 10))];
    const last = samples.at(-1);
    const peak = Math.max(...samples.map(total));
    const nativePeak = await nativePeakMemory();
    console.log(`memory through a ${MEMORY_SECONDS} s race (${samples.length} samples): wasm ${fixed(last.wasm / MB)} MB + JS heap` +
                ` ${fixed(last.js / MB)} MB = ${fixed(total(last) / MB)} MB at the end, ${fixed(total(early) / MB)} MB early on,` +
                ` peak ${fixed(peak / MB)} MB (target <= 64 MB and flat); native peak RSS ${fixed(nativePeak / MB)} MB,` +
                ` ratio ${fixed(total(last) / nativePeak, 2)}`);
  } finally {
    await host.stop();
  }
}

main().catch((error) => {
  console.error(`browser bench: ${error.stack || error}`);
  process.exit(1);
});
