// Starts the game in the page: the command line from the address, the three files of the game
// fetched at once with a loading bar that counts their every byte, the WebAssembly compiled while
// it arrives, the canvas's backing store sized to what the device can draw, a clear card when the
// game cannot start, the phone's back gesture, a page that never scrolls or zooms, and the
// offline cache.
'use strict';

(function () {
  const loading = document.getElementById('loading');
  const fill = document.getElementById('loading-fill');
  const loadingText = document.getElementById('loading-text');
  const problem = document.getElementById('problem');
  const canvas = document.getElementById('canvas');
  const query = new URLSearchParams(location.search);
  let started = false;  // the game has drawn its first menu frame
  let shown = 0;        // the bar's share, never moving back

  // The first reason given is the one shown: later ones are its echoes.
  function showProblem(text) {
    if (!problem.hidden) return;
    document.getElementById('problem-text').textContent = text;
    problem.hidden = false;
    loading.classList.add('done');
  }

  const downloadFailure = (file) => `A part of the game (${file}) could not be downloaded. Check the connection and try again.`;

  // Emscripten's reasons, in a player's words: which file did not arrive, or what stopped.
  function failureText(reason) {
    const text = String(reason || 'unknown error').replace(/\s*Build with -s ASSERTIONS=1 for more info\.?/g, '');
    const file = /fetching of the wasm|drift\.wasm/i.test(text) ? 'drift.wasm' : /drift\.data|Not Found/.test(text) ? 'drift.data' : null;
    if (file) return downloadFailure(file);
    return `The game stopped: ${text.replace(/^(Uncaught )?(RuntimeError: )?/, '')}`;
  }
  document.getElementById('problem-retry').addEventListener('click', () => location.reload());

  function showProgress(share, text) {
    shown = Math.max(shown, Math.min(1, share));
    fill.style.width = (100 * shown).toFixed(1) + '%';
    if (text) loadingText.textContent = text;
  }

  // A shared run's link: #run=CODE plays it back to watch, #race=CODE races it as a ghost. The
  // fragment never reaches the server; the game takes it off the address once its run is over.
  function linkedRun() {
    const fragment = new URLSearchParams(location.hash.slice(1));
    if (fragment.has('run')) return ['--watch', fragment.get('run')];
    if (fragment.has('race')) return ['--race', fragment.get('race')];
    return [];
  }

  // ?autoplay&seed=N&seconds=S(&mode=race)(&player=newcomer) lets the autoplayer drive and prints each
  // run's summary line;
  // ?verify=CODE replays a run's code and prints the line it recomputes.
  function commandLine() {
    if (query.has('verify')) return ['--verify', query.get('verify'), '--summary'];
    if (!query.has('autoplay')) return linkedRun();
    const args = ['--autoplay'];
    for (const name of ['seed', 'seconds', 'mode', 'player']) {
      if (query.has(name)) args.push('--' + name, query.get(name));
    }
    args.push('--summary');
    return args;
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showProblem('This browser cannot run WebAssembly, which the game needs. ' +
                'Open it in a current Chrome, Firefox, Safari or Edge.');
    return;
  }

  // The canvas's backing store. SDL sizes it to the canvas's CSS size (the game's view, which
  // index.html's style fits to the screen) times the page's devicePixelRatio, so the page answers that
  // question itself: at most the desktop window's pixels (720x1280) to start with, one step
  // smaller whenever the shown frames come late, and a step back up while they keep time, but
  // never to a size that already came late, so it settles instead of flickering between two.
  // ?scale=N holds one scale (the benchmarks measure each). A session on the simulated clock
  // (--summary: several frames to an animation frame) says nothing about the device, so it keeps
  // the first scale.
  const backingStore = (function (simulated) {
    const deviceRatio = window.devicePixelRatio || 1;
    const MOST_PIXELS = 720 * 1280;
    const SHARES = [1, 0.85, 0.72, 0.6, 0.5];  // of the largest scale, each step one down
    const WINDOW_FRAMES = 90;                    // shown frames judged together (1.5 s at 60 Hz),
    const WINDOW_MS = 1500;                      // or as many as 1.5 s shows, 20 at least
    const pinned = Number(query.get('scale')) > 0 ? Number(query.get('scale')) : 0;
    const state = { scale: pinned || deviceRatio, steps: [], level: 0 };
    let late = new Set();  // levels whose frames came late
    let intervals = [];
    let windowMs = 0;
    let keptTime = 0;      // windows in a row that kept time
    let last = 0;
    let cssSize = '';

    function scales() {
      const { width, height } = canvas.getBoundingClientRect();
      const largest = Math.min(deviceRatio, Math.sqrt(MOST_PIXELS / Math.max(1, width * height)));
      return SHARES.map((share) => Math.max(Math.min(1, deviceRatio), largest * share));
    }
    function apply(level, why) {
      state.level = level;
      state.scale = pinned || scales()[level];
      state.steps.push({ at: Math.round(performance.now()), scale: Number(state.scale.toFixed(3)), why });
      intervals = [];
      windowMs = 0;
      keptTime = 0;
      window.dispatchEvent(new Event('resize'));  // SDL reads the ratio again and resizes
    }
    Object.defineProperty(window, 'devicePixelRatio', { configurable: true, get: () => state.scale });

    function judge() {
      const sorted = [...intervals].sort((a, b) => a - b);
      const median = sorted[Math.floor(sorted.length / 2)];
      // The display's period: 60 Hz, or faster where the quickest frames say so (90 or 120 Hz).
      const period = Math.min(1000 / 60, sorted[Math.floor(sorted.length / 10)] * 1.05);
      const levels = scales().length;
      keptTime = median <= 1.05 * period ? keptTime + 1 : 0;
      intervals = [];
      windowMs = 0;
      if (median > 1.15 * period && state.level + 1 < levels) {
        late.add(state.level);
        apply(state.level + 1, `median ${median.toFixed(1)} ms`);
      } else if (keptTime >= 4 && state.level > 0 && !late.has(state.level - 1)) {
        apply(state.level - 1, `median ${median.toFixed(1)} ms`);
      }
    }
    function onFrame(now) {
      if (started && !pinned && !simulated && !document.hidden && last > 0) {
        intervals.push(now - last);
        windowMs += now - last;
        if (intervals.length >= WINDOW_FRAMES || (windowMs >= WINDOW_MS && intervals.length >= 20)) judge();
      }
      last = document.hidden ? 0 : now;
      requestAnimationFrame(onFrame);
    }
    // A turned phone or a resized window is a new canvas: its scales start afresh.
    window.addEventListener('resize', () => {
      const size = `${canvas.clientWidth}x${canvas.clientHeight}`;
      if (size === cssSize) return;
      cssSize = size;
      late = new Set();
      state.level = 0;
      state.scale = pinned || scales()[0];
    }, true);
    cssSize = `${canvas.clientWidth}x${canvas.clientHeight}`;
    state.scale = pinned || scales()[0];
    state.steps.push({ at: 0, scale: Number(state.scale.toFixed(3)), why: 'start' });
    requestAnimationFrame(onFrame);
    return state;
  })((window.Module && window.Module.arguments || commandLine()).includes('--summary'));
  window.driftBackingStore = backingStore;  // for the benchmarks and DevTools

  const Module = window.Module || {};
  Object.assign(Module, {
    canvas,
    // A page that sets Module.arguments itself (the benchmarks do) keeps them.
    arguments: Module.arguments || commandLine(),
    print(line) {
      console.log(line);
      if (line === 'drift: ready' && !started) {
        started = true;
        performance.mark('drift: ready');  // the first menu frame, for the benchmarks and DevTools
        loading.classList.add('done');
        keepOffline();
      }
    },
    // The game's notices (no sound device, progress kept in memory) are not page errors.
    printErr(line) { console.warn(line); },
    locateFile(path, prefix) { return prefix + path; },
    onAbort(what) { showProblem(failureText(what)); },
  });
  window.Module = Module;

  // A failure while the game is starting throws outside emscripten's own checks.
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

  // The offline cache: a second visit starts without the network (sw.js). It is set up once the
  // first frame is drawn, so that filling it never slows the first visit's download; so are the
  // tab's icon and the web app manifest, whose icons the browser fetches as soon as it reads it.
  // Each visit asks for a new version at once, bypassing the HTTP cache for the worker and its
  // version.js.
  function keepOffline() {
    Object.assign(document.querySelector('link[rel=icon]'), { type: 'image/png', sizes: '48x48', href: 'icons/icon-48.png' });
    document.head.appendChild(Object.assign(document.createElement('link'), { rel: 'manifest', href: 'manifest.webmanifest' }));
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
      .then((registration) => registration.update())
      .catch((error) => console.warn('no offline cache: ' + error));
  }

  // The three files the first frame waits for, fetched together (index.html already asked for
  // them with preload links, so these requests find them on the way). Their sizes come from the
  // build (version.js), so the bar counts every byte as it arrives, whatever the compression.
  const sizes = (window.DRIFT_SITE && window.DRIFT_SITE.sizes) || {};
  const total = Object.values(sizes).reduce((sum, size) => sum + size, 0);
  let received = 0;
  function counted(file, response) {
    if (!response.ok) throw new Error(downloadFailure(file));
    const reader = response.body.getReader();
    const body = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        received += value.length;
        if (total > 0) showProgress(0.97 * received / total, 'Loading…');
        controller.enqueue(value);
      },
    });
    return new Response(body, { headers: response.headers });
  }
  function download(file) {
    return fetch(file).catch(() => { throw new Error(downloadFailure(file)); }).then((response) => counted(file, response));
  }

  // The WebAssembly compiles while it downloads (a host that does not call it application/wasm
  // gets it compiled once it is all there).
  const wasm = download('drift.wasm').then((response) => {
    const type = response.headers.get('Content-Type') || '';
    return type.startsWith('application/wasm') && WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  });
  const data = download('drift.data').then((response) => response.arrayBuffer());
  const code = download('drift.js').then((response) => response.text());
  const allBytes = Promise.all([code, data, wasm.catch(() => null)]);

  Module.instantiateWasm = (imports, receive) => {
    wasm.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
      .catch((error) => showProblem(failureText(error)));
    return {};
  };

  wasm.catch((error) => showProblem(error.message || failureText(error)));
  allBytes.then(([script, packed]) => {
    Module.getPreloadedPackage = () => packed;
    // "Starting…" is painted before the game's start takes the page.
    showProgress(1, 'Starting…');
    requestAnimationFrame(() => setTimeout(() => {
      const element = document.createElement('script');
      element.textContent = script;
      document.body.appendChild(element);
    }, 0));
  }).catch((error) => showProblem(error.message || failureText(error)));
})();
