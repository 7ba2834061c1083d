'use strict';
// The page around the game: checks that the browser can run it, shows the download progress,
// hands the game the canvas, keeps the browser's own gestures off it, starts the sound on the
// first touch, saves when the page is hidden and caches the page for offline play.
(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const problem = document.getElementById('problem');
  const lost = document.getElementById('lost');
  let running = false;

  function showProblem(text) {
    loading.hidden = true;
    problem.textContent = text;
    problem.hidden = false;
  }

  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return 'Tesselle needs WebAssembly, which this browser does not have. Please open the game in an up-to-date browser.';
    }
    const probe = document.createElement('canvas');
    if (!(probe.getContext('webgl2') || probe.getContext('webgl'))) {
      return 'Tesselle needs WebGL, which this browser has switched off or does not have. Please turn on hardware acceleration or open the game in another browser.';
    }
    return null;
  }

  function setProgress(fraction) {
    progress.style.width = (100 * Math.min(1, fraction)).toFixed(1) + '%';
    status.textContent = 'Loading… ' + Math.floor(100 * Math.min(1, fraction)) + '%';
  }

  function saveNow() {
    if (running) Module._tesselle_page_hidden();
  }

  // Sound may start only after a gesture; the history entry keeps the back gesture on the page
  // (browsers skip entries added before the player touched the page).
  let trapped = false;
  function onGesture() {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
    if (!trapped) {
      trapped = true;
      history.pushState({ tesselle: true }, '');
    }
  }

  window.Module = {
    canvas: canvas,
    arguments: [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) setProgress(Number(m[1]) / Number(m[2]));
    },
    tesselleFirstFrame: () => {
      running = true;
      window.tesselleFirstFrameAt = performance.now();
      setProgress(1);
      loading.classList.add('done');
      setTimeout(() => { loading.hidden = true; }, 300);
    },
    tesselleStopped: () => {
      running = false;
      showProblem('Tesselle stopped because of an error. Your progress is saved: reload the page to play on.');
    },
    onAbort: () => {
      running = false;
      showProblem('Tesselle could not start in this browser. Reload the page to try again.');
    },
  };

  // A read-only look at the game for tests and the curious: the active scene, the board, where an
  // object is on the canvas and the timing of the recent frames.
  window.tesselle = {
    state: () => (running ? JSON.parse(Module.UTF8ToString(Module._tesselle_state())) : null),
    locate: (path) => (running ? JSON.parse(Module.UTF8ToString(Module.ccall('tesselle_locate', 'number', ['string'], [path]))) : null),
    frameStats: () => (running ? JSON.parse(Module.UTF8ToString(Module._tesselle_frame_stats())) : null),
    storage: () => (running ? Module.tesselleStorage() : null),
  };

  const missing = missingFeature();
  if (missing) {
    showProblem(missing);
    return;
  }

  for (const type of ['touchend', 'mouseup', 'keydown']) {
    window.addEventListener(type, onGesture, { capture: true, passive: true });
  }
  window.addEventListener('popstate', () => history.pushState({ tesselle: true }, ''));
  for (const type of ['contextmenu', 'gesturestart', 'dblclick']) {
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') saveNow();
  });
  window.addEventListener('pagehide', saveNow);

  document.addEventListener('freeze', saveNow);

  // Phones take a page's WebGL context away when memory runs short or the page is in the
  // background. Kept restorable, the game lets go of its textures and makes them again when the
  // context comes back; if it does not come back soon, the player is offered a reload (the
  // progress is saved as the context goes).
  const GPU_WAIT_MS = 4000;
  let gpuTimer = 0;
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    if (!running) return;
    saveNow();
    Module._tesselle_gpu_lost();
    clearTimeout(gpuTimer);
    gpuTimer = setTimeout(() => { lost.hidden = false; }, GPU_WAIT_MS);
  });
  canvas.addEventListener('webglcontextrestored', () => {
    clearTimeout(gpuTimer);
    if (!running) return;
    lost.hidden = Module._tesselle_gpu_restored() === 1;
  });
  document.getElementById('reload').addEventListener('click', () => location.reload());

  // A touchcancel cannot be cancelled, and the browser reports the game's attempt as an error.
  window.addEventListener('touchcancel', (e) => {
    if (!e.cancelable) Object.defineProperty(e, 'preventDefault', { value: () => {} });
  }, { capture: true, passive: true });

  // The canvas's pixels are capped at MAX_SIDE a side (what every phone's GPU can draw into), so
  // that no viewport, however large, fills the memory: past it the game shows at that size.
  const MAX_SIDE = 4096;
  function capCanvas() {
    document.documentElement.style.setProperty('--max-side', MAX_SIDE / (window.devicePixelRatio || 1) + 'px');
  }
  capCanvas();
  window.addEventListener('resize', capCanvas);

  // "?insets=top,right,bottom,left" (CSS pixels) stands in for a notched phone's safe-area insets.
  const insets = /^(\d+),(\d+),(\d+),(\d+)$/.exec(new URLSearchParams(location.search).get('insets') || '');
  if (insets) {
    ['top', 'right', 'bottom', 'left'].forEach((side, i) => {
      document.documentElement.style.setProperty('--inset-' + side, insets[i + 1] + 'px');
    });
  }

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Tesselle: no offline play (' + e + ')'));
  }

  const script = document.createElement('script');
  script.src = 'tesselle.js';
  script.onerror = () => showProblem('Tesselle could not be downloaded. Check the connection and reload the page.');
  document.body.appendChild(script);
})();
