// The shown frames of a race on the phone profile, at a backing-store scale held by the page's
// ?scale=N (or the one it settles on by itself), beside a bare WebGL clear of a canvas of the same
// size and backing store in the same browser: the floor of showing a frame at all.
'use strict';

const { throttle } = require('./slow_phone');

const RACE = ['--autoplay', '--mode', 'race', '--seed', '1'];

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

// The race at `query` (e.g. '?scale=1'): `frames` shown frames after `warmUpMs` of racing.
async function raceFrames(context, url, { query = '', frames, warmUpMs, cpu = false, software = false }) {
  const page = await context.newPage();
  try {
    await page.addInitScript(`window.Module = { arguments: ${JSON.stringify(RACE)} };`);
    await page.addInitScript(timeMainLoop);
    // SDL's software renderer: the window then draws with the game's own rasterizer into a frame
    // of its own, shown through a 2D canvas (the processor path of the desktop's window).
    if (software) await page.addInitScript(() => { window.Module.preRun = [() => { window.Module.ENV.SDL_RENDER_DRIVER = 'software'; }]; });
    if (cpu) await throttle(context, page, { network: false, cpu: true });
    await page.goto(url + query);
    await page.waitForFunction(() => performance.getEntriesByName('drift: ready').length > 0, null, { timeout: 300000, polling: 50 });
    await page.waitForTimeout(warmUpMs);
    const from = await page.evaluate(() => window.frameMs.length);
    await page.waitForFunction((n) => window.frameMs.length >= n, from + frames, { timeout: 900000, polling: 500 });
    return await page.evaluate((start) => ({
      frames: window.frameMs.slice(start),
      intervals: window.intervalMs.slice(start),
      canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
      css: [document.getElementById('canvas').clientWidth, document.getElementById('canvas').clientHeight],
      steps: window.driftBackingStore.steps,
    }), from);
  } finally {
    await page.close();
  }
}

// A canvas of `css` CSS pixels and `backing` pixels, cleared by WebGL every animation frame.
async function bareClear(context, { css, backing, frames, cpu = false }) {
  const page = await context.newPage();
  try {
    if (cpu) await throttle(context, page, { network: false, cpu: true });
    await page.setContent(`<body style="margin:0;background:#000"><canvas id="c" style="position:fixed;left:50%;top:50%;
      transform:translate(-50%,-50%);width:${css[0]}px;height:${css[1]}px" width="${backing[0]}" height="${backing[1]}"></canvas></body>`);
    return await page.evaluate((count) => new Promise((resolve) => {
      const gl = document.getElementById('c').getContext('webgl', { alpha: false });
      const intervals = [];
      let last = 0;
      function frame(now) {
        gl.clearColor(Math.random(), 0.5, 0.5, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        if (last) intervals.push(now - last);
        last = now;
        if (intervals.length < count) requestAnimationFrame(frame);
        else resolve(intervals.slice(30));
      }
      requestAnimationFrame(frame);
    }), frames + 30);
  } finally {
    await page.close();
  }
}

module.exports = { RACE, bareClear, raceFrames };
