// Playing the game on a phone with a finger: a touch on PLAY starts a run, a touch held and let
// go drifts, a run left alone ends on the game-over card, and a hidden page or the back gesture
// pauses the run until a tap.
'use strict';

const assert = require('node:assert/strict');
const { describe, test } = require('node:test');
const { AGAIN_BLUE, CAR_BODY, CARD_MIDDLE, FLAT, PLAY_ORANGE, ROAD, SHADED, SPRITE, WHITE,
        BUTTON_ROW_SHARE } = require('./support/colours');
const { CRASH_SECONDS, GamePage, holds } = require('./support/game_page');
const { shareDiffering } = require('./support/picture');
const { phoneSuite } = require('./support/suite');

const suite = phoneSuite();

// A new player's menu, and PLAY touched where it shows.
async function startRun() {
  const host = await suite.newHost();
  const game = await GamePage.open(suite.context, host.url);
  return { game, menu: await game.touchPlay() };
}

// A run under way: the menu gone, no game-over card, the car on the road in its own colours
// (paused, it is dimmed) and in the middle of the view.
function assertRunOnTheRoad(view) {
  assert.equal(view.findBand(PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE), null, "the menu's PLAY button is still shown");
  assert.equal(view.findBand(AGAIN_BLUE, SHADED, BUTTON_ROW_SHARE), null, 'the game-over card is shown');
  assert.ok(view.share(ROAD, FLAT) >= 0.1, 'too little road drawn');
  const car = view.find(CAR_BODY, SPRITE);
  assert.ok(car.count >= 40, `the car is not drawn in its own colours (${car.count} pixels)`);
  assert.ok(car.centre.x > 0.15 * view.width && car.centre.x < 0.85 * view.width, 'the camera lost the car');
  assert.ok(car.centre.y > 0.15 * view.height && car.centre.y < 0.85 * view.height, 'the camera lost the car');
}

// The pause card over the dimmed run: RESUME above RESTART. Returns RESUME's band.
function assertPauseCard(view) {
  const resumeBand = view.findBand(PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE);
  const restart = view.findBand(AGAIN_BLUE, SHADED, BUTTON_ROW_SHARE);
  assert.ok(resumeBand && restart, 'no pause card with RESUME and RESTART');
  assert.ok(resumeBand.y < restart.y, 'RESUME sits under RESTART');
  assert.ok(view.find(CAR_BODY, SPRITE).count < 40, 'the run behind the card is not dimmed');
  return resumeBand;
}

// The menu gone, the run under way.
function assertLeftTheMenu(view) {
  assert.equal(view.findBand(PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE), null, "the menu's PLAY button is still shown");
}

// The game-over card in the middle, with its score, and the restart button under it.
function assertGameOverCard(view) {
  assert.ok(view.share(ROAD, FLAT, CARD_MIDDLE) >= 0.8, 'no game-over card in the middle');
  assert.ok(view.share(WHITE, FLAT, CARD_MIDDLE) >= 0.005, 'the card shows no score');
  const again = view.findBand(AGAIN_BLUE, SHADED, BUTTON_ROW_SHARE);
  assert.ok(again, 'no restart button');
  assert.ok(again.y > 0.58 * view.height, 'the restart button is not under the card');
}

// RESUME touched once the card shows, and the count back in waited out: the run's clock runs again.
async function resume(game) {
  const view = await game.waitForView(holds(assertPauseCard));
  const from = game.lines.length;
  const button = assertPauseCard(view);
  await game.tapAt(view, button.x, button.y);
  await game.waitForLine('drift: resumed', 60000, from);
}

describe('a run played with a finger', () => {
  test('a touch on PLAY starts a run, and a hold and a release drift on the road', async () => {
    const { game, menu } = await startRun();
    await game.waitForView(holds(assertLeftTheMenu));
    await game.press(200, 500);
    await game.wait(300);  // the finger held that long
    await game.release();
    // The car drives on, and the road moves under the view.
    const movedOn = (view) => {
      assertRunOnTheRoad(view);
      assert.ok(shareDiffering(view, menu, 24) >= 0.4, 'the run looks like the menu');
    };
    movedOn(await game.waitForView(holds(movedOn)));
    assert.deepEqual(game.errors, []);
    await game.close();
  });

  test('never holding runs off the road onto the game-over card', async () => {
    const { game } = await startRun();
    assertGameOverCard(await game.waitForView(holds(assertGameOverCard), 60000));
    await game.close();
  });

  // Without the pause the car would crash long before the last look; without RESUME the card
  // would still be up.
  test('a hidden page pauses the run until RESUME', async () => {
    const { game } = await startRun();
    await game.waitForView(holds(assertRunOnTheRoad));
    const from = game.lines.length;
    await game.setHidden(true);
    await game.waitForLine('drift: paused', 60000, from);
    await game.wait(CRASH_SECONDS * 1000);  // as long as the car would take to crash
    await game.setHidden(false);
    await resume(game);
    assertRunOnTheRoad(await game.waitForView(holds(assertRunOnTheRoad)));
    assert.deepEqual(game.errors, []);
    await game.close();
  });

  test('the back gesture pauses the run as Escape does, and the page stays', async () => {
    const { game } = await startRun();
    await game.waitForView(holds(assertRunOnTheRoad));
    const url = game.page.url();
    const from = game.lines.length;
    await game.page.goBack();
    await game.waitForLine('drift: paused', 60000, from);
    await game.wait(CRASH_SECONDS * 1000);  // as long as the car would take to crash
    assert.equal(game.page.url(), url, 'the back gesture left the page');
    await resume(game);
    assertRunOnTheRoad(await game.waitForView(holds(assertRunOnTheRoad)));
    // And again: the page keeps its entry for the next back.
    await game.page.goBack();
    assertPauseCard(await game.waitForView(holds(assertPauseCard)));
    assert.equal(game.page.url(), url, 'the second back gesture left the page');
    assert.deepEqual(game.errors, []);
    await game.close();
  });
});
