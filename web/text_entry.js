// The line the player types in the browser (the name for the board): a text box over the canvas,
// so a phone brings up its own keyboard. The game opens and closes it and reads it every frame
// (src/platform/input/text_entry_browser.cpp). Its keys stay in the box: the game's keyboard
// handling never sees them. Enter sends it; Escape gives it up.
'use strict';

(function () {
  const box = document.createElement('input');
  box.id = 'text-entry';
  box.type = 'text';
  box.autocomplete = 'off';
  box.spellcheck = false;
  box.enterKeyHint = 'done';
  box.setAttribute('aria-label', 'Your name');
  box.hidden = true;
  document.body.appendChild(box);

  const NONE = 0;
  const SENT = 1;
  const GIVEN_UP = 2;
  let state = NONE;

  for (const kind of ['keydown', 'keyup', 'keypress']) box.addEventListener(kind, (event) => event.stopPropagation());
  box.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') state = SENT;
    if (event.key === 'Escape') state = GIVEN_UP;
  });
  // The canvas's touch handling keeps the page still; the box still takes the finger.
  for (const kind of ['touchstart', 'touchend', 'mousedown', 'mouseup', 'pointerdown', 'pointerup'])
    box.addEventListener(kind, (event) => event.stopPropagation());

  window.driftTextEntry = {
    open(text, maxCharacters) {
      box.value = text;
      box.maxLength = maxCharacters;
      state = NONE;
      box.hidden = false;
      box.focus();
    },
    close() {
      box.hidden = true;
      box.blur();
      document.getElementById('canvas').focus();
    },
    text: () => box.value,
    state: () => state,
  };
})();
