// Browsers start a page's sound only from a gesture, and a touch counts as one when it ends, not
// when it starts (the only moment emscripten's OpenAL listens for): the game's Web Audio context
// is resumed on every gesture while it is suspended, unless the run is paused
// (Module.driftPaused, set by session_signals_browser.cpp).
(function () {
  function resumeSound() {
    var context = typeof AL != 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx;
    if (context && context.state === 'suspended' && !Module['driftPaused']) context.resume();
  }
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, true);
  });
})();
