// Colours as the game draws them (the same the window tests look for), and where they sit.
'use strict';

module.exports = {
  ROAD: [0x3b, 0x41, 0x50],         // the track's asphalt, and the game-over card
  CAR_BODY: [0xe7, 0x34, 0x3f],     // the default car's red
  PLAY_ORANGE: [0xf4, 0x85, 0x3c],  // the start button
  AGAIN_BLUE: [0x4c, 0xb5, 0xf5],   // the restart button
  WHITE: [0xff, 0xff, 0xff],
  FLAT: 3,                          // a flat colour, blended at its edges only
  SPRITE: 12,                       // a scaled, turned sprite
  SHADED: 28,                       // a button sprite's shading
  BUTTON_ROW_SHARE: 0.3,            // a button runs across half the view
  CARD_MIDDLE: { left: 0.2, top: 0.32, right: 0.8, bottom: 0.54 },
  GEM_COUNTER: { left: 0.6, top: 0, right: 1, bottom: 0.1 },
  HIGH_SCORE_CARD: { left: 0.2, top: 0.28, right: 0.8, bottom: 0.42 },
};
