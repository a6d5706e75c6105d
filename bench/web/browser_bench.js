// The browser build in headless chromium on the phone profile, with the native program measured
// beside it in the same run: a new player's first visit (on the local host, and on a slow phone
// with slow 4G), the shown frames of a race at each backing-store scale beside a bare WebGL clear
// of the same canvas (and under a 4x slower processor), Lighthouse's mobile audit, and the memory
// a long race leaves.
// Usage: node bench/web/browser_bench.js [--smoke] [path/to/native/drift]
// --smoke only shows that every measurement still runs (seconds, not minutes); nothing is judged,
// but a measurement that fails (the game does not start, Lighthouse cannot run) fails the run.
'use strict';

const { execFileSync, spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { launchPhone, missingForBrowser } = require('../../tests/web/support/browser');
const { startSiteServer } = require('../../tests/web/support/site_server');
const { ROOT, siteFolder } = require('../../tests/web/support/suite');
const { RACE, bareClear, raceFrames } = require('./canvas_frames');
const { firstVisit, siteBytes } = require('./first_visit');
const { audit, missingLighthouse } = require('./lighthouse_audit');

const smoke = process.argv.includes('--smoke');
const native = process.argv.slice(2).find((arg) => !arg.startsWith('--')) || path.join(ROOT, 'build', 'drift');
const FRAMES = smoke ? 60 : 1200;           // race frames timed
const WARM_UP_MS = smoke ? 500 : 3000;      // the race under way before the timing starts
const MEMORY_SECONDS = smoke ? 5 : 600;     // the long race, on the game's simulated clock
const VISITS = smoke ? 1 : 5;               // first visits timed
// The backing-store scales raced at, as CSS-to-canvas pixels: the phone's own 3, the largest the
// page starts at (the desktop window's 720x1280, ?scale unset then), and smaller ones.
const SCALES = smoke ? [''] : ['', '?scale=3', '?scale=1.5', '?scale=1'];

const MB = 1024 * 1024;
const median = (values) => percentile(values, 50);
function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}
const fixed = (value, digits = 1) => Number(value).toFixed(digits);
const spread = (values) => `median ${fixed(median(values), 2)} ms, 99th percentile ${fixed(percentile(values, 99), 2)} ms`;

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
                             { timeout: 300000, polling: 20 });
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

// The race at each scale beside the bare clear of its canvas, each in the same browser.
async function racesAtEachScale(url, { cpu }) {
  const rows = [];
  for (const query of SCALES) {
    rows.push(await withPhone(async (context) => {
      const race = await raceFrames(context, url, { query, frames: FRAMES, warmUpMs: WARM_UP_MS, cpu });
      const floor = await bareClear(context, { css: race.css, backing: race.canvas, frames: Math.min(FRAMES, 600), cpu });
      return { query, race, floor };
    }));
  }
  return rows;
}

// The same race drawn by the game's own rasterizer (SDL's software renderer picks that path),
// shown through a 2D canvas at one device pixel a CSS pixel, the only scale that path shows here.
function softwareRace(url) {
  return withPhone((context) => raceFrames(context, url, { query: '?scale=1', frames: FRAMES, warmUpMs: WARM_UP_MS,
                                                           software: true }));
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

// As bench_startup: one frame drawn in software and written as the screenshot a player asks for.
function nativeFirstFrame() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'drift-bench-'));
  try {
    const times = [];
    for (let i = 0; i < VISITS; i++) {
      const started = process.hrtime.bigint();
      const run = spawnSync(native, ['--headless', '--seconds', '0.0167', '--screenshot', path.join(folder, 'frame.png')],
                            { stdio: 'ignore' });
      if (run.status !== 0) throw new Error(`the native game exited with ${run.status} before its first frame`);
      times.push(Number(process.hrtime.bigint() - started) / 1e6);
    }
    return median(times);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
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

function reportRaces(rows, label) {
  for (const { query, race, floor } of rows) {
    const scale = query ? query.replace('?scale=', '') : `the page's own (${race.steps.map((step) => step.scale).join(' -> ')})`;
    console.log(`race ${label}, scale ${scale}, canvas ${race.canvas.join('x')} for ${race.css.join('x')} CSS px:` +
                ` shown frames ${spread(race.intervals)}; the game's work ${spread(race.frames)};` +
                ` bare WebGL clear of that canvas ${spread(floor)}; race / clear ${fixed(median(race.intervals) / median(floor), 2)}` +
                ' (targets: median <= 17.5 ms, 99th <= 25 ms)');
  }
}

async function main() {
  const site = siteFolder();
  const missing = [missingForBrowser(site), missingLighthouse()].filter(Boolean).join(', ');
  if (missing) {
    console.log(`browser bench: missing ${missing}, nothing measured`);
    process.exit(process.env.CI === 'true' ? 1 : 0);
  }
  const host = await startSiteServer(site);
  try {
    const slow = await firstVisit(site, withPhone, waitForReady);
    console.log(`first visit on a slow phone (slow 4G, 4x CPU): first menu frame ${fixed(slow.ready / 1000, 2)} s after navigation` +
                ` (target <= 6 s); ${fixed(slow.bytes / MB, 3)} MB arrived before it (target <= 1.0 MB: ${slow.files.join(', ')});` +
                ` longest task ${fixed(slow.longest, 0)} ms (target <= 200 ms; tasks over 50 ms:` +
                ` ${slow.longTasks.map((task) => fixed(task.ms, 0)).join(', ')}); the whole site with brotli` +
                ` ${fixed(siteBytes(site) / MB, 3)} MB (target <= 1.5 MB)`);

    const lighthouse = await audit(host.url);
    console.log(`Lighthouse ${'12.2.3'} mobile: ${Object.entries(lighthouse.scores).map(([name, score]) => `${name} ${score}`).join(', ')}` +
                ` (target performance >= 90); ${Object.entries(lighthouse.metrics).map(([name, value]) => `${name} ${value}`).join(', ')};` +
                ` below 0.9: ${lighthouse.failed.join(', ') || 'none'}`);

    const load = await visits(site);
    const nativeStart = nativeFirstFrame();
    console.log(`first visit on the local host: ${fixed(load.bytes / MB, 2)} MB transferred with compression (the page ${fixed(load.pageBytes / MB, 2)} MB,` +
                ` the offline cache's revalidation the rest); native program and assets ${fixed(nativeBytes() / MB, 2)} MB gzipped (target <= 4 MB)`);
    console.log(`first menu frame on the local host: ${fixed(load.first, 0)} ms from navigation on a first visit, ${fixed(load.second, 0)} ms on a second` +
                ` (offline cache); native ${fixed(nativeStart, 0)} ms, ratio ${fixed(load.first / nativeStart)} (target <= 1500 ms)`);

    const races = await racesAtEachScale(host.url, { cpu: false });
    reportRaces(races, 'in the browser');
    reportRaces(await racesAtEachScale(host.url, { cpu: true }), 'in the browser with 4x CPU');
    const software = await softwareRace(host.url);
    console.log(`race drawn by the game's own rasterizer into a 2D canvas, canvas ${software.canvas.join('x')}: shown frames` +
                ` ${spread(software.intervals)}; the game's work (drawing included) ${spread(software.frames)}`);
    const windowed = nativeWindowRace(races[0].race.canvas);
    const headless = nativeHeadlessFrame();
    console.log(`race natively: window ${races[0].race.canvas.join('x')} under Xvfb from frame to frame ` +
                `${windowed.length ? spread(windowed) : '(not measured: no xvfb-run)'}; headless in software at 720x1280` +
                ` ${fixed(headless, 2)} ms a frame; browser work / native headless frame ${fixed(median(races[0].race.frames) / headless, 2)}`);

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
