// The day's board on a phone, with the site and a real drift-server on one address (as ./play.sh
// --web serves them): two players each play the day's road on their own phone and find each other
// on the BOARD screen, a code altered by one character is refused, and a site served with no
// service shows no BOARD button and keeps nothing waiting.
'use strict';

const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');
const { launchPhone } = require('./support/browser');
const { startBoardHost } = require('./support/board_host');
const { AGAIN_BLUE, BUTTON_ROW_SHARE, FLAT, ROAD, SHADED, WHITE } = require('./support/colours');
const { GamePage } = require('./support/game_page');
const { siteFolder } = require('./support/suite');

// The interface is laid out on a 720-wide canvas scaled to the view's width (the scene's Canvas).
const REFERENCE_WIDTH = 720;

// An area of the view from a rectangle of the reference canvas, measured from its top-left, or
// with `fromMiddle` from its vertical middle.
function referenceBox(view, { x, y, width, height }, fromMiddle = false) {
  const scale = view.width / REFERENCE_WIDTH;
  const top = (fromMiddle ? view.height / 2 : 0) + (y - height / 2) * scale;
  const left = (x - width / 2) * scale;
  return { left: left / view.width, right: (left + width * scale) / view.width,
           top: top / view.height, bottom: (top + height * scale) / view.height };
}
const middleOf = (view, box) => ({ x: (box.left + box.right) / 2 * view.width, y: (box.top + box.bottom) / 2 * view.height });

// Where the menu keeps its buttons (assets/scenes/main.json, assets/templates/ui/settings.json):
// BOARD on the daily card's top right, DAILY low on the left, the settings' gear top left and its
// name button fifth in the column it opens.
const boardButton = (view) => referenceBox(view, { x: 524, y: -275, width: 120, height: 40 }, true);
const dailyButton = (view) => referenceBox(view, { x: 96, y: view.height / (view.width / REFERENCE_WIDTH) - 250, width: 90, height: 90 });
const settingsButton = (view) => referenceBox(view, { x: 76, y: 76, width: 80, height: 80 });
const nameButton = (view) => referenceBox(view, { x: 76, y: 572, width: 80, height: 80 });
// The first row's watch button (assets/templates/ui/board_row.json).
const firstRowWatch = (view) => referenceBox(view, { x: 560, y: 320, width: 60, height: 60 });
// The board's list of rows, white on the panel's near-black.
const boardList = (view) => referenceBox(view, { x: 360, y: 276 + 5 * 94, width: 680, height: 10 * 94 });

// The player's own row on the board (assets/templates/ui/board_row.json).
const OWN_ROW = [0xff, 0xd2, 0x3f];

const showsBoardButton = (view) => view.share(ROAD, SHADED, boardButton(view)) >= 0.3;

async function tapBox(game, view, box) {
  const { x, y } = middleOf(view, box);
  await game.tapAt(view, x, y);
}

// The game in a new tab of `context`, with the paths it asked for.
async function openGame(context, url) {
  const page = await context.newPage();
  const game = new GamePage(page);
  game.requests = [];
  page.on('request', (request) => game.requests.push(new URL(request.url()).pathname));
  await page.goto(url);
  await game.waitForLine('drift: ready', 60000);
  return game;
}

// A phone's browser of its own (a player of their own) on the page.
async function openPhone(url) {
  const phone = await launchPhone();
  return { phone, game: await openGame(phone.context, url) };
}

// The player types their name in the settings, as a phone does: the page's box, and its Enter.
async function setName(game, name) {
  const entry = game.page.locator('#text-entry');
  let view = await game.view();
  await tapBox(game, view, settingsButton(view));
  // The column opens downward; its name button sits at its foot.
  view = await game.waitForView((v) => v.share(ROAD, SHADED, nameButton(v)) >= 0.3);
  await tapBox(game, view, nameButton(view));
  await entry.waitFor({ state: 'visible', timeout: 30000 });
  await entry.fill(name);
  await entry.press('Enter');
  await entry.waitFor({ state: 'hidden', timeout: 30000 });
}

// DAILY, then PLAY on the daily card once the board's button shows on it, a hold of `holdMs` on the
// first straight, and the run left to end: the game's answer from the service for its submission.
async function playTheDailyRoad(game, holdMs) {
  let view = await game.view();
  await tapBox(game, view, dailyButton(view));
  view = await game.waitForView(showsBoardButton, 60000);
  assert.ok(showsBoardButton(view), 'the daily card shows no BOARD button with the service there');
  const submitted = game.page.waitForResponse(
    (response) => response.url().endsWith('/api/runs') && response.request().method() === 'POST', { timeout: 120000 });
  await game.touchPlay();
  await game.waitForView((v) => !showsBoardButton(v));
  await game.press(200, 500);
  await game.wait(holdMs);
  await game.release();
  const response = await submitted;
  return { status: response.status(), sent: response.request().postDataJSON(), answer: await response.json() };
}

describe('the day\'s board, with the site and the service on one address', () => {
  let host;
  const phones = [];
  before(async () => {
    host = await startBoardHost(siteFolder());
  });
  after(async () => {
    for (const phone of phones) await phone.close();
    if (host) await host.stop();
  });

  const runs = [];
  test('two players play the day\'s road on their own phones and find each other on the board', async () => {
    const names = ['<size=200>x', 'Bo'];
    for (const [player, name] of names.entries()) {
      const { phone, game } = await openPhone(host.url);
      phones.push(phone);
      await setName(game, name);
      const run = await playTheDailyRoad(game, 250 + 400 * player);
      assert.equal(run.status, 201, JSON.stringify(run.answer));
      assert.equal(run.sent.name, name);
      assert.match(run.sent.install, /^[0-9a-f]{32}$/);
      assert.equal(run.answer.held, null, `a person's run is held: ${run.answer.held}`);
      runs.push({ ...run, game });
    }
    assert.notEqual(runs[0].sent.install, runs[1].sent.install, 'two phones are two installs');

    // The second player, back on the menu, opens the board: both runs, each under its name, and the
    // player's own place asked for.
    const { game } = runs[1];
    const over = await game.waitForView((v) => v.findBand(AGAIN_BLUE, SHADED, BUTTON_ROW_SHARE), 60000);
    const again = over.findBand(AGAIN_BLUE, SHADED, BUTTON_ROW_SHARE);
    assert.ok(again, 'the run ended on no game-over card');
    await game.tapAt(over, again.x, again.y);
    const board = game.page.waitForResponse((response) => response.url().includes('/api/boards/daily/'), { timeout: 60000 });
    let view = await game.waitForView(showsBoardButton, 60000);
    await tapBox(game, view, boardButton(view));
    const page = await (await board).json();
    assert.deepEqual(page.top.map((entry) => entry.name).sort(), [...names].sort());
    assert.ok(page.around.some((entry) => entry.id === runs[1].answer.id), 'the player\'s own place is not asked for');
    // Two rows: the other player's in white, the player's own in the board's yellow.
    const showsRows = (v) => v.share(WHITE, 30, boardList(v)) >= 0.03 && v.share(OWN_ROW, FLAT, boardList(v)) >= 0.03;
    view = await game.waitForView(showsRows, 30000);
    assert.ok(view.share(WHITE, 30, boardList(view)) >= 0.03, 'the board shows no row for the other player');
    assert.ok(view.share(OWN_ROW, FLAT, boardList(view)) >= 0.03, 'the board marks no row as the player\'s own');

    // The first row's watch button opens its run as a shared link would be.
    const first = page.top[0];
    await tapBox(game, view, firstRowWatch(view));
    await game.page.waitForURL((address) => address.hash.startsWith('#run='), { timeout: 30000 });
    const stored = await (await fetch(new URL(`api/runs/${first.id}`, host.url))).json();
    assert.equal(decodeURIComponent(new URL(game.page.url()).hash.slice('#run='.length)), stored.code);
  });

  test('a run code altered by one character is refused, and the board keeps its two runs', async () => {
    assert.equal(runs.length, 2, 'needs the runs of the test before');
    const code = runs[0].sent.code;
    const at = Math.floor(code.length / 2);
    const forged = code.slice(0, at) + (code[at] === 'A' ? 'B' : 'A') + code.slice(at + 1);
    const answer = await fetch(new URL('api/runs', host.url), {
      method: 'POST', headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ ...runs[0].sent, code: forged }),
    });
    assert.ok(answer.status >= 400 && answer.status < 500, `a forged code got ${answer.status}`);
    assert.match((await answer.json()).error, /code/);
    const day = runs[0].answer.board.board.replace('daily/', '');
    const board = await (await fetch(new URL(`api/boards/daily/${day}`, host.url))).json();
    assert.equal(board.players, 2);
  });
});

describe('the host in front of the service', () => {
  let host;
  before(async () => {
    host = await startBoardHost(siteFolder());
  });
  after(async () => {
    if (host) await host.stop();
  });

  test('passes the service\'s answers through, and no body larger than the service takes', async () => {
    const missing = await fetch(new URL('api/runs/999999', host.url));
    assert.equal(missing.status, 404);
    assert.match(missing.headers.get('content-type'), /application\/json/);
    assert.ok((await missing.json()).error);
    const junk = await fetch(new URL('api/runs', host.url), { method: 'POST', body: 'not json' });
    assert.equal(junk.status, 400);
    const huge = await fetch(new URL('api/runs', host.url), { method: 'POST', body: 'x'.repeat(64 << 10) });
    assert.equal(huge.status, 413);
    assert.equal((await fetch(new URL('healthz', host.url))).status, 200, 'the host serves on after them');
  });
});

describe('the site served with no service', () => {
  let host;
  let phone;
  after(async () => {
    if (phone) await phone.close();
    if (host) await host.stop();
  });

  test('shows no BOARD button on the daily card, asks once whether a service is there, and waits on nothing', async () => {
    host = await startBoardHost(siteFolder(), { service: false });
    const opened = await openPhone(host.url);
    phone = opened.phone;
    const { game } = opened;
    await game.page.waitForResponse((response) => response.url().endsWith('/healthz'), { timeout: 30000 });
    const menu = await game.view();
    await tapBox(game, menu, dailyButton(menu));
    // The daily card in the toggle's place, then a while for a button that should not come.
    const card = await game.waitForView((v) => v.share(ROAD, SHADED, referenceBox(v, { x: 360, y: -275, width: 200, height: 36 }, true)) > 0.02);
    await game.wait(1500);
    const view = await game.view();
    assert.ok(!showsBoardButton(view) && !showsBoardButton(card), 'a BOARD button shows with no service to open');
    assert.deepEqual(game.requests.filter((name) => name === '/healthz' || name.startsWith('/api/')), ['/healthz']);
    await game.touchPlay();
    await game.touchTheFirstStraight();
    assert.deepEqual(game.errors, []);
  });
});
