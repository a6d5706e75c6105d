// Browsers start a page's sound only from a gesture, and a touch counts as one when it ends, not
// when it starts (the only moment emscripten's OpenAL listens for): the game's Web Audio context
// is resumed on every gesture while it is suspended, unless the run is paused
// (Module.driftPaused, set by session_signals_browser.cpp). A page out of sight is silent
// whatever it shows (the menu too), and sounds again when it comes back to an unpaused game.
(function () {
  function gameSound() {
    return typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx;
  }
  function resumeSound() {
    var context = gameSound();
    if (context && context.state === 'suspended' && !Module['driftPaused'] && !document.hidden) context.resume();
  }
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, true);
  });
  document.addEventListener('visibilitychange', function () {
    var context = gameSound();
    if (context && document.hidden) context.suspend();
    else resumeSound();
  });
})();
