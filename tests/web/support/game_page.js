// The game's page in a phone's browser: what it printed to the console, what it shows, and a
// finger on its screen (real touch events through the DevTools protocol).
'use strict';

const assert = require('node:assert/strict');
const { BUTTON_ROW_SHARE, PLAY_ORANGE, SHADED } = require('./colours');
const { Picture } = require('./picture');

// Never holding, the car runs off the road at the second bend, about 3.6 s into a run.
const CRASH_SECONDS = 3.6;

class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];    // console.log lines: the game's stdout
    this.notices = [];  // console warnings: the game's notices on stderr, and the browser's own
    this.errors = [];   // console errors and uncaught exceptions
    this.waiters = [];
    page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push(message.text());
      if (message.type() === 'warning') this.notices.push(message.text());
      if (message.type() !== 'log' && message.type() !== 'warning') return;
      if (message.type() === 'log') this.lines.push(message.text());
      this.waiters = this.waiters.filter((waiter) => !waiter());
    });
    page.on('pageerror', (error) => this.errors.push(String(error)));
  }

  // A new tab of `context` at `url`; with `ready`, once the game has drawn its first menu frame.
  static async open(context, url, { ready = true, timeout = 60000 } = {}) {
    const game = new GamePage(await context.newPage());
    await game.page.goto(url);
    if (ready) await game.waitForLine('drift: ready', timeout);
    return game;
  }

  // Resolves with the first line (from the start of the page's life) that `wanted` matches: a
  // string for the exact line, or a predicate.
  waitForLine(wanted, timeout = 30000, from = 0) {
    return this.waitIn(this.lines, 'console line', wanted, timeout, from);
  }

  // The same for the game's notices ("drift: ..." on stderr, which the page shows as warnings).
  waitForNotice(wanted, timeout = 30000) {
    return this.waitIn(this.notices, 'notice', wanted, timeout, 0);
  }

  waitIn(list, what, wanted, timeout, from) {
    const test = typeof wanted === 'string' ? (line) => line === wanted : wanted;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        reject(new Error(`no ${what} ${wanted} within ${timeout} ms; the page printed:\n` +
                         list.slice(-20).join('\n') + (this.errors.length ? '\nerrors:\n' + this.errors.join('\n') : '')));
      }, timeout);
      const check = () => {
        const found = list.slice(from).find(test);
        if (found === undefined) return false;
        clearTimeout(timer);
        resolve(found);
        return true;
      };
      if (!check()) this.waiters.push(check);
    });
  }

  // The JSON summary lines the game printed, parsed.
  summaries() {
    return this.lines.filter((line) => line.startsWith('{')).map((line) => JSON.parse(line));
  }

  // What the game shows, one pixel per CSS pixel, without the bars it is letterboxed between.
  async view() {
    return Picture.fromPng(await this.page.screenshot({ scale: 'css' })).withoutBars();
  }

  // Looks at the game again and again until `shows(view)` holds, and gives that view; when it does
  // not within `timeout` (a busy machine draws late), the last view looked at, for the test's own
  // assertions to say what it shows instead.
  async waitForView(shows, timeout = 30000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const view = await this.view();
      if (shows(view) || Date.now() > deadline) return view;
    }
  }


  async touch(type, points) {
    if (!this.cdp) this.cdp = await this.page.context().newCDPSession(this.page);
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }
  // A finger down at (x, y) CSS pixels, and up again.
  press(x, y) { return this.touch('touchStart', [{ x, y, id: 1 }]); }
  release() { return this.touch('touchEnd', []); }
  async tap(x, y) {
    await this.press(x, y);
    await this.page.waitForTimeout(60);
    await this.release();
  }
  // A tap on a point of the game's picture as view() gave it (the bars are centred round it).
  tapAt(view, x, y) {
    const { width, height } = this.page.viewportSize();
    return this.tap(x + (width - view.width) / 2, y + (height - view.height) / 2);
  }

  // Headless chromium keeps every page visible (another tab, a minimized window, a frozen page
  // change nothing), so the page is told it is hidden or shown as a browser tells it: the
  // document's visibility and its visibilitychange event.
  setHidden(hidden) {
    return this.page.evaluate((isHidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => isHidden });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (isHidden ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  // PLAY touched where the menu shows it, once it does; the menu as it was.
  async touchPlay() {
    const findPlay = (view) => view.findBand(PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE);
    const menu = await this.waitForView(findPlay);
    const play = findPlay(menu);
    assert.ok(play, 'the menu shows no PLAY button to touch');
    await this.tapAt(menu, play.x, play.y);
    return menu;
  }

  // Once the run is under way, a short hold on the first straight and its release: a run the player
  // never touched beats no best.
  async touchTheFirstStraight() {
    await this.waitForView((view) => !view.findBand(PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE));
    await this.press(200, 500);
    await this.wait(300);  // the finger held that long
    await this.release();
  }

  wait(ms) { return this.page.waitForTimeout(ms); }
  close() { return this.page.close(); }
}

// `assertion` as a question of a view: whether it passes.
function holds(assertion) {
  return (view) => {
    try {
      assertion(view);
      return true;
    } catch {
      return false;
    }
  };
}

module.exports = { CRASH_SECONDS, GamePage, holds };
