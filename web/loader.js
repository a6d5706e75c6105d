// Starts the game in the page: the command line from the address, the loading screen and its
// progress bar, a clear card when the game cannot start, the phone's back gesture, a page that
// never scrolls or zooms, and the offline cache.
'use strict';

(function () {
  const loading = document.getElementById('loading');
  const fill = document.getElementById('loading-fill');
  const loadingText = document.getElementById('loading-text');
  const problem = document.getElementById('problem');
  let started = false;  // the game has drawn its first menu frame
  let shown = 0;        // the bar's share, never moving back

  // The first reason given is the one shown: later ones are its echoes.
  function showProblem(text) {
    if (!problem.hidden) return;
    document.getElementById('problem-text').textContent = text;
    problem.hidden = false;
    loading.classList.add('done');
  }

  // Emscripten's reasons, in a player's words: which file did not arrive, or what stopped.
  function failureText(reason) {
    const text = String(reason || 'unknown error').replace(/\s*Build with -s ASSERTIONS=1 for more info\.?/g, '');
    const file = /fetching of the wasm|drift\.wasm/i.test(text) ? 'drift.wasm' : /drift\.data|Not Found/.test(text) ? 'drift.data' : null;
    if (file) return `A part of the game (${file}) could not be downloaded. Check the connection and try again.`;
    return `The game stopped: ${text.replace(/^(Uncaught )?(RuntimeError: )?/, '')}`;
  }
  document.getElementById('problem-retry').addEventListener('click', () => location.reload());

  function showProgress(share, text) {
    shown = Math.max(shown, Math.min(1, share));
    fill.style.width = (100 * shown).toFixed(1) + '%';
    if (text) loadingText.textContent = text;
  }

  // ?autoplay&seed=N&seconds=S(&mode=race) lets the autoplayer drive and prints each run's summary line;
  // ?verify=CODE replays a run's code and prints the line it recomputes.
  function commandLine(query) {
    if (query.has('verify')) return ['--verify', query.get('verify'), '--summary'];
    if (!query.has('autoplay')) return [];
    const args = ['--autoplay'];
    for (const name of ['seed', 'seconds', 'mode']) {
      if (query.has(name)) args.push('--' + name, query.get(name));
    }
    args.push('--summary');
    return args;
  }

  // Emscripten reports the data download as "Downloading data... (done/total)".
  function downloadShare(status) {
    const counts = /\((\d+)\/(\d+)\)/.exec(status);
    return counts && Number(counts[2]) > 0 ? Number(counts[1]) / Number(counts[2]) : null;
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showProblem('This browser cannot run WebAssembly, which the game needs. ' +
                'Open it in a current Chrome, Firefox, Safari or Edge.');
    return;
  }

  let dependencies = 0;
  const Module = window.Module || {};
  Object.assign(Module, {
    canvas: document.getElementById('canvas'),
    // A page that sets Module.arguments itself (the benchmarks do) keeps them.
    arguments: Module.arguments || commandLine(new URLSearchParams(location.search)),
    print(line) {
      console.log(line);
      if (line === 'drift: ready' && !started) {
        started = true;
        performance.mark('drift: ready');  // the first menu frame, for the benchmarks and DevTools
        loading.classList.add('done');
      }
    },
    // The game's notices (no sound device, progress kept in memory) are not page errors.
    printErr(line) { console.warn(line); },
    setStatus(status) {
      if (started) return;
      const share = downloadShare(status);
      if (share !== null) showProgress(0.1 + 0.85 * share, 'Loading…');
      else if (status === '') showProgress(1, 'Starting…');
    },
    monitorRunDependencies(left) {
      dependencies = Math.max(dependencies, left);
      if (dependencies > 0) showProgress(0.1 * (dependencies - left) / dependencies);
    },
    locateFile(path, prefix) { return prefix + path; },
    onAbort(what) { showProblem(failureText(what)); },
  });
  window.Module = Module;

  // A download that fails while the game is starting throws outside emscripten's own checks.
  window.addEventListener('error', (event) => {
    if (!started) showProblem(failureText(event.message));
  });
  window.addEventListener('unhandledrejection', (event) => {
    if (!started) showProblem(failureText(event.reason));
  });

  // The page itself never moves: no scrolling, pinch zoom, text selection or long-press menu.
  const stop = (event) => event.preventDefault();
  for (const type of ['touchmove', 'gesturestart', 'gesturechange', 'contextmenu', 'selectstart', 'dblclick']) {
    document.addEventListener(type, stop, { passive: false });
  }

  // The back gesture does what Escape does: an entry of our own stays on top of the page's
  // history, and each back press hands the game a back and puts the entry back (a reload finds
  // it still on top).
  const onBackEntry = () => history.state && history.state.drift === 'back';
  if (!onBackEntry()) history.pushState({ drift: 'back' }, '');
  window.addEventListener('popstate', () => {
    if (onBackEntry()) return;
    if (typeof Module._drift_web_back === 'function') Module._drift_web_back();
    history.pushState({ drift: 'back' }, '');
  });

  // The offline cache: a second visit starts without the network (sw.js). Each visit asks for a
  // new version at once, bypassing the HTTP cache for the worker and its version.js.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
        .then((registration) => registration.update())
        .catch((error) => console.warn('no offline cache: ' + error));
    });
  }

  const script = document.createElement('script');
  script.src = 'drift.js';
  script.onerror = () => showProblem('A part of the game (drift.js) could not be downloaded. ' +
                                     'Check the connection and try again.');
  document.body.appendChild(script);
})();
