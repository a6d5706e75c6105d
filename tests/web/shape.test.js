// The phone's screen as the game takes it: a tall phone filled from edge to edge, and the phone
// turned sideways showing a card that asks to turn it back, with a run under way pausing under it.
'use strict';

const assert = require('node:assert/strict');
const { describe, test } = require('node:test');
const { BUTTON_ROW_SHARE, FLAT, PLAY_ORANGE, SHADED, WHITE } = require('./support/colours');
const { GamePage } = require('./support/game_page');
const { Picture } = require('./support/picture');
const { PHONE } = require('./support/browser');
const { phoneSuite } = require('./support/suite');

const suite = phoneSuite();

// The turn card's ground.
const CARD_GROUND = [0x1e, 0x22, 0x2c];
const SIDEWAYS = { width: PHONE.viewport.height, height: PHONE.viewport.width };

// The whole page as it shows, one pixel per CSS pixel, bars and all.
async function page(game) {
  return Picture.fromPng(await game.page.screenshot({ scale: 'css' }));
}

describe("the phone's screen", () => {
  test('a tall phone is filled from edge to edge, with more road above and below', async () => {
    const game = await GamePage.open(suite.context, (await suite.newHost()).url);
    await game.wait(300);
    const view = await game.view();
    assert.deepEqual({ width: view.width, height: view.height }, PHONE.viewport, 'bars round the game');
    const play = view.findBand(PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE);
    assert.ok(play, 'no PLAY button');
    assert.ok(play.y > 0.75 * view.height, `PLAY is not held at the foot of the screen (${play.y})`);
    await game.close();
  });

  test('turned sideways, a run pauses under a card asking to turn the phone, and waits when turned back', async () => {
    const game = await GamePage.open(suite.context, (await suite.newHost()).url);
    await game.touchPlay();
    await game.wait(400);
    const from = game.lines.length;
    await game.page.setViewportSize(SIDEWAYS);
    await game.waitForLine('drift: paused', 10000, from);
    await game.wait(300);
    const card = await page(game);
    assert.ok(card.share(CARD_GROUND, FLAT) >= 0.8, 'no card over the page');
    assert.ok(card.find(WHITE, FLAT).count >= 300, 'the card says nothing');
    // A tap on the card reaches nothing: the run stays paused.
    await game.tap(SIDEWAYS.width / 2, SIDEWAYS.height / 2);
    await game.wait(300);
    await game.page.setViewportSize(PHONE.viewport);
    await game.wait(600);
    const view = await game.view();
    assert.ok(view.findBand(PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE), 'no pause card with its RESUME');
    assert.ok(!game.lines.slice(from).includes('drift: resumed'), 'the run went on under the card');
    assert.deepEqual(game.errors, []);
    await game.close();
  });
});
