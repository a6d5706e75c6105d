// The page on a phone: it loads without a console error and draws the menu sharp at the device
// pixel ratio, shows a progress bar while the game arrives, and says clearly why when the game
// cannot start.
'use strict';

const assert = require('node:assert/strict');
const { describe, test } = require('node:test');
const { PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE } = require('./support/colours');
const { GamePage } = require('./support/game_page');
const { phoneSuite } = require('./support/suite');

const suite = phoneSuite();

// The loading bar's width each time it changes, and whether the loading screen was shown.
function recordLoadingBar() {
  window.loadingBar = [];
  new MutationObserver(() => {
    const fill = document.getElementById('loading-fill');
    if (fill && fill.style.width) window.loadingBar.push(parseFloat(fill.style.width));
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['style'] });
}

describe('the page', () => {
  test('loads with no console error and draws the menu at the device pixel ratio', async () => {
    const game = await GamePage.open(suite.context, suite.server.url);
    const view = await game.waitForView((shown) => shown.findBand(PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE));
    assert.deepEqual(game.errors, []);
    // The portrait picture fills the width, letterboxed above and below on this taller screen.
    assert.equal(view.width, 390);
    assert.ok(Math.abs(view.width / view.height - 9 / 16) < 0.01, `the picture is ${view.width}x${view.height}`);
    const play = view.findBand(PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE);
    assert.ok(play, 'no wide orange PLAY button on the menu');
    assert.ok(Math.abs(play.x - view.width / 2) < 0.1 * view.width, 'PLAY is not in the middle');
    assert.ok(play.y > 0.5 * view.height, 'PLAY is not in the lower half');
    const canvas = await game.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight,
               loading: getComputedStyle(document.getElementById('loading')).display };
    });
    assert.deepEqual(canvas, { width: 390 * 3, height: 844 * 3, cssWidth: 390, cssHeight: 844, loading: 'none' });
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

  test('shows a progress bar that fills while the game arrives', async () => {
    const page = await suite.context.newPage();
    await page.addInitScript(recordLoadingBar);
    // A slow line: each of the game's files arrives half a second late.
    await page.route(/drift\.(js|wasm|data)$/, async (route) => {
      await new Promise((resolve) => setTimeout(resolve, 500));
      await route.continue();
    });
    const game = new GamePage(page);
    await page.goto(suite.server.url);
    const during = await page.evaluate(() => ({
      shown: getComputedStyle(document.getElementById('loading')).display !== 'none',
      bar: getComputedStyle(document.getElementById('loading-bar')).display !== 'none',
    }));
    assert.deepEqual(during, { shown: true, bar: true }, 'no loading screen with its bar while loading');
    await game.waitForLine('drift: ready', 60000);
    const widths = await page.evaluate(() => window.loadingBar);
    assert.ok(widths.some((w) => w > 0 && w < 100), `the bar never stood part way: ${widths}`);
    assert.equal(Math.max(...widths), 100, `the bar never filled: ${widths}`);
    assert.deepEqual(widths, [...widths].sort((a, b) => a - b), 'the bar moved back');
    assert.deepEqual(game.errors, []);
    await page.close();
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
