// The page on a phone: it loads without a console error and draws the menu on a canvas the size
// of the game's view, at a backing store it sizes to what the device can draw; shows a loading
// bar that counts every byte the game waits for and says when it starts; and says clearly why
// when the game cannot start.
'use strict';

const assert = require('node:assert/strict');
const { describe, test } = require('node:test');
const { PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE } = require('./support/colours');
const { GamePage } = require('./support/game_page');
const { phoneSuite } = require('./support/suite');

const suite = phoneSuite();

// The loading bar's width and its line each time they change, and every animation frame, all
// with the page's clock.
function recordLoadingScreen() {
  window.loadingBar = [];
  window.loadingLines = [];
  window.paints = [];
  new MutationObserver(() => {
    const at = performance.now();
    const fill = document.getElementById('loading-fill');
    const width = fill && fill.style.width ? parseFloat(fill.style.width) : null;
    if (width !== null && (window.loadingBar.at(-1) || {}).width !== width) window.loadingBar.push({ width, at });
    const line = document.getElementById('loading-text');
    if (line && (window.loadingLines.at(-1) || {}).text !== line.textContent) window.loadingLines.push({ text: line.textContent, at });
  }).observe(document, { subtree: true, attributes: true, childList: true, characterData: true });
  const paint = (now) => {
    window.paints.push(now);
    requestAnimationFrame(paint);
  };
  requestAnimationFrame(paint);
}

describe('the page', () => {
  test('loads with no console error and draws the menu at the device pixel ratio', async () => {
    const game = await GamePage.open(suite.context, suite.server.url);
    const view = await game.waitForView((shown) => shown.findBand(PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE));
    assert.deepEqual(game.errors, []);
    // The picture fills this tall phone's screen whole, with no bars.
    assert.deepEqual({ width: view.width, height: view.height }, { width: 390, height: 844 },
                     `the picture is ${view.width}x${view.height}`);
    const play = view.findBand(PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE);
    assert.ok(play, 'no wide orange PLAY button on the menu');
    assert.ok(Math.abs(play.x - view.width / 2) < 0.1 * view.width, 'PLAY is not in the middle');
    assert.ok(play.y > 0.5 * view.height, 'PLAY is not in the lower half');
    // The canvas is the view alone, this tall screen's whole, and its backing store starts at the
    // desktop window's pixels at most (720x1280), below the phone's 3 device pixels a CSS pixel;
    // CSS scales it.
    const canvas = await game.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight,
               scale: window.driftBackingStore.scale, loading: getComputedStyle(document.getElementById('loading')).display };
    });
    assert.deepEqual([canvas.cssWidth, canvas.cssHeight, canvas.loading], [390, 844, 'none']);
    assert.ok(canvas.scale > 1 && canvas.scale < 3, `backing-store scale ${canvas.scale}`);
    assert.equal(canvas.width, Math.floor(390 * canvas.scale));
    assert.equal(canvas.height, Math.floor(canvas.cssHeight * canvas.scale));
    assert.ok(canvas.width * canvas.height <= 720 * 1280, `a ${canvas.width}x${canvas.height} backing store`);
    // The page itself does not move under fingers: a pinch and a swipe neither zoom nor scroll
    // it, nothing can be selected, and a long press opens no menu.
    // (On the title, where a touch does nothing in the game.)
    await game.touch('touchStart', [{ x: 170, y: 150, id: 1 }, { x: 220, y: 160, id: 2 }]);
    for (let step = 1; step <= 10; step++) {
      await game.touch('touchMove', [{ x: 170 - 12 * step, y: 150 - 3 * step, id: 1 },
                                     { x: 220 + 12 * step, y: 160 + 3 * step, id: 2 }]);
    }
    await game.release();
    const page = await game.page.evaluate(() => ({
      zoom: visualViewport.scale,
      scrolled: scrollX !== 0 || scrollY !== 0 || visualViewport.offsetTop !== 0,
      userSelect: getComputedStyle(document.body).userSelect,
      longPressMenu: document.getElementById('canvas').dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true })),
    }));
    assert.deepEqual(page, { zoom: 1, scrolled: false, userSelect: 'none', longPressMenu: false });
    await game.close();
  });

  // On a host that sends the files as they are (the bar counts what arrives, compressed or not).
  test('counts every byte the game waits for on its loading bar, and paints "Starting…" before it starts', async () => {
    const host = await suite.newHost({ plain: true });
    const page = await suite.context.newPage();
    await page.addInitScript(recordLoadingScreen);
    // The largest file comes last: the bar must not stand nearly full while it still downloads.
    await page.route(/drift\.wasm$/, async (route) => {
      await new Promise((resolve) => setTimeout(resolve, 1500));
      await route.continue();
    });
    const game = new GamePage(page);
    await page.goto(host.url);
    const during = await page.evaluate(() => ({
      shown: getComputedStyle(document.getElementById('loading')).display !== 'none',
      bar: getComputedStyle(document.getElementById('loading-bar')).display !== 'none',
    }));
    assert.deepEqual(during, { shown: true, bar: true }, 'no loading screen with its bar while loading');
    await game.waitForLine('drift: ready', 60000);
    const { bar, lines, paints, wasmArrived, ready, sizes } = await page.evaluate(() => ({
      bar: window.loadingBar,
      lines: window.loadingLines,
      paints: window.paints,
      wasmArrived: performance.getEntriesByType('resource').find((entry) => entry.name.endsWith('/drift.wasm')).responseStart,
      ready: performance.getEntriesByName('drift: ready')[0].startTime,
      sizes: window.DRIFT_SITE.sizes,
    }));
    const widths = bar.map((step) => step.width);
    assert.deepEqual(widths, [...widths].sort((a, b) => a - b), 'the bar moved back');
    assert.equal(Math.max(...widths), 100, `the bar never filled: ${widths}`);
    // Before the wasm's first byte the bar shows drift.js and drift.data at most.
    const before = bar.filter((step) => step.at < wasmArrived).map((step) => step.width);
    const theirShare = 100 * (sizes['drift.js'] + sizes['drift.data']) / Object.values(sizes).reduce((a, b) => a + b);
    assert.ok(before.some((width) => width > 0), `the bar stood still while the other files arrived: ${widths}`);
    assert.ok(Math.max(...before) <= theirShare + 0.5, `the bar stood at ${Math.max(...before)} % before drift.wasm came`);
    // "Starting…" follows "Loading…", and a frame is painted with it before the game's first frame.
    assert.deepEqual(lines.map((line) => line.text), ['Loading…', 'Starting…']);
    const starting = lines[1].at;
    assert.ok(paints.some((at) => at > starting && at < ready), '"Starting…" was never painted before the game started');
    assert.deepEqual(game.errors, []);
    await page.close();
  });

  // Frames that come late step the backing store down; once they keep time again it stays where
  // it is rather than going back to a size that came late.
  test('steps its backing store down when frames come late, and does not flicker back', async () => {
    const game = await GamePage.open(suite.context, suite.server.url);
    const backing = () => game.page.evaluate(() => ({ ...window.driftBackingStore, width: document.getElementById('canvas').width }));
    const first = await backing();
    // A slow device: every animation frame takes 45 ms of the page's time, for 6 s.
    await game.page.evaluate(() => {
      const until = performance.now() + 6000;
      const busy = () => {
        const end = performance.now() + 45;
        while (performance.now() < end) { /* the device is slow */ }
        if (performance.now() < until) requestAnimationFrame(busy);
      };
      requestAnimationFrame(busy);
    });
    await game.wait(8000);
    const slow = await backing();
    assert.ok(slow.level > first.level && slow.width < first.width, `no step down: ${JSON.stringify(slow.steps)}`);
    await game.wait(9000);
    const after = await backing();
    assert.equal(after.level, slow.level, `it went back up to a size that came late: ${JSON.stringify(after.steps)}`);
    assert.deepEqual(game.errors, []);
    await game.close();
  });

  // Each failure ends on the problem card with a reason, never on a blank or stuck page.
  const failures = [
    { name: 'drift.wasm is missing', hide: ['drift.wasm'], reason: /drift\.wasm/ },
    { name: 'drift.data is missing', hide: ['drift.data'], reason: /drift\.data/ },
    { name: 'drift.js is missing', hide: ['drift.js'], reason: /drift\.js/ },
    { name: 'the browser has no WebAssembly', hide: [], reason: /WebAssembly/, script: () => { delete window.WebAssembly; } },
  ];
  for (const failure of failures) {
    test(`says why it cannot start when ${failure.name}`, async () => {
      const server = await suite.newHost({ hide: failure.hide });
      const page = await suite.context.newPage();
      try {
        if (failure.script) await page.addInitScript(failure.script);
        await page.goto(server.url);
        await page.locator('#problem').waitFor({ state: 'visible', timeout: 30000 });
        const text = await page.locator('#problem').innerText();
        assert.match(text, /cannot start/);
        assert.match(text, failure.reason);
        assert.equal(await page.locator('#loading').isVisible(), false, 'the loading screen stays up');
      } finally {
        await page.close();
      }
    });
  }
});
