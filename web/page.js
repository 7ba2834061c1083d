'use strict';
// The page around the game: checks that the browser can run it, downloads the game and shows the
// progress, hands the game the canvas, keeps the browser's own gestures off it, starts the sound on
// the first touch, saves when the page is hidden and caches the page for offline play.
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

  const NO_WEBGL = 'Tesselle needs WebGL, which this browser has switched off or does not have. Please turn on hardware acceleration or open the game in another browser.';
  // Only what costs nothing to ask: making a WebGL context to try it takes a phone a few hundred
  // milliseconds, so that is tried only when the game could not start (noWebGL).
  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return 'Tesselle needs WebAssembly, which this browser does not have. Please open the game in an up-to-date browser.';
    }
    if (typeof WebGLRenderingContext === 'undefined') return NO_WEBGL;
    return null;
  }
  function noWebGL() {
    const probe = document.createElement('canvas');
    return !(probe.getContext('webgl2') || probe.getContext('webgl'));
  }

  function setProgress(fraction) {
    progress.style.width = (100 * Math.min(1, fraction)).toFixed(1) + '%';
    status.textContent = 'Loading… ' + Math.floor(100 * Math.min(1, fraction)) + '%';
  }

  // --- downloads ---
  // The build names the game's files after their content (so a host may cache them for good) and
  // writes their names and sizes here.
  const GAME_FILES = {};  // @GAME_FILES@
  const url = (name) => GAME_FILES[name].url;
  const downloadFailed = () => showProblem('Tesselle could not be downloaded. Check the connection and reload the page.');

  // Progress over the bytes the first frame needs: the game's code and its first resources.
  const received = {};
  const needed = ['tesselle.js', 'tesselle.wasm', 'tesselle.data'];
  function counted(name) {
    return (bytes) => {
      received[name] = (received[name] || 0) + bytes;
      const total = needed.reduce((sum, n) => sum + GAME_FILES[n].size, 0);
      setProgress(needed.reduce((sum, n) => sum + Math.min(received[n] || 0, GAME_FILES[n].size), 0) / total);
    };
  }
  // A response whose body reports each piece that arrives.
  function watched(response, onBytes, type) {
    if (!response.ok) throw new Error(response.status + ' ' + response.url);
    const reader = response.body.getReader();
    const body = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        onBytes(value.byteLength);
        controller.enqueue(value);
      },
    });
    return new Response(body, { headers: { 'Content-Type': type } });
  }

  // All three start at once; the wasm compiles while it downloads, and the game's script runs
  // once its first resources are here (its loader takes them from getPreloadedPackage).
  let wasmResponse;
  let startData;
  function startDownloads() {
    wasmResponse = fetch(url('tesselle.wasm'));
    const code = fetch(url('tesselle.js')).then((r) => watched(r, counted('tesselle.js'), 'text/javascript').blob());
    const data = fetch(url('tesselle.data')).then((r) => watched(r, counted('tesselle.data'), 'application/octet-stream').arrayBuffer());
    Promise.all([code, data])
      .then(([code, data]) => {
        startData = data;
        const script = document.createElement('script');
        script.src = URL.createObjectURL(code);
        script.onerror = downloadFailed;
        document.body.appendChild(script);
      })
      .catch(downloadFailed);
  }

  // The browser's own response goes to the compiler (a copy is counted for the progress): the
  // browser then keeps the compiled code, and a repeat visit does not compile again.
  function instantiateWasm(imports, done) {
    const compiled = typeof WebAssembly.instantiateStreaming === 'function'
      ? wasmResponse.then((r) => {
        if (!r.ok) throw new Error(r.status + ' ' + r.url);
        const copy = r.clone().body.getReader();
        const count = counted('tesselle.wasm');
        const pump = () => copy.read().then(({ done, value }) => {
          if (!done) {
            count(value.byteLength);
            pump();
          }
        }).catch(() => {});
        pump();
        return WebAssembly.instantiateStreaming(r, imports);
      })
      : wasmResponse.then((r) => watched(r, counted('tesselle.wasm'), 'application/wasm').arrayBuffer())
        .then((bytes) => WebAssembly.instantiate(bytes, imports));
    compiled.then((result) => done(result.instance, result.module)).catch((e) => {
      console.warn('Tesselle: ' + e);
      downloadFailed();
    });
    return {};
  }

  // The other chapters' pictures, fetched after the first frame and written under the resource
  // folder as each one is complete (they come in the order they are needed); a chapter opened
  // before its pictures arrived shows them then. A badge says they are coming.
  async function fetchMore() {
    const badge = document.getElementById('more');
    badge.hidden = false;
    try {
      const index = await (await fetch(url('tesselle-more.json'))).json();
      const response = await fetch(url('tesselle-more.data'));
      if (!response.ok) throw new Error(response.status + ' ' + response.url);
      const data = new Uint8Array(index.size);
      const reader = response.body.getReader();
      let got = 0;
      let written = 0;
      let told = 0;
      let fresh = false;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        data.set(value.subarray(0, Math.max(0, Math.min(value.byteLength, data.length - got))), got);
        got += value.byteLength;
        // In steps of ten: the badge is a live region, and a screen reader reads each change.
        const shown = 'Loading pictures… ' + 10 * Math.floor(10 * Math.min(1, got / index.size)) + '%';
        if (badge.textContent !== shown) badge.textContent = shown;
        while (written < index.files.length && index.files[written][2] <= got) {
          const [path, start, end] = index.files[written++];
          const slash = path.lastIndexOf('/');
          Module.FS_createPath('/resources', path.slice(0, slash), true, true);
          Module.FS_createDataFile('/resources/' + path.slice(0, slash), path.slice(slash + 1), data.subarray(start, end), true, false, true);
          fresh = true;
        }
        // The game lists its folders again on each call: a few times a second is enough.
        if (fresh && performance.now() - told > 250) {
          told = performance.now();
          fresh = false;
          Module._tesselle_files_arrived();
        }
      }
      if (written < index.files.length) throw new Error('tesselle-more.data ended early');
      Module._tesselle_files_arrived();
    } finally {
      badge.hidden = true;
    }
  }

  // Registered once the page has everything, so that caching it for offline play takes the files
  // from the browser's own cache rather than downloading them a second time.
  function registerServiceWorker() {
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Tesselle: no offline play (' + e + ')'));
    }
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

  // --- start-up ---
  // Once the downloads are in, the game starts in slices between animation frames (WebHost): the
  // page says how far it is, and stays responsive meanwhile.
  function startingProgress(done, total) {
    status.textContent = 'Starting… ' + Math.floor(100 * done / Math.max(1, total)) + '%';
  }
  function startFailed() {
    showProblem(noWebGL() ? NO_WEBGL : 'Tesselle could not start in this browser. Reload the page to try again.');
  }

  window.Module = {
    canvas: canvas,
    arguments: [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    locateFile: (name) => (GAME_FILES[name] ? GAME_FILES[name].url : name),
    instantiateWasm: instantiateWasm,
    getPreloadedPackage: () => startData,
    tesselleFirstFrame: () => {
      running = true;
      window.tesselleFirstFrameAt = performance.now();
      setProgress(1);
      loading.classList.add('done');
      setTimeout(() => { loading.hidden = true; }, 300);
      fetchMore().then(() => { window.tesselleMoreAt = performance.now(); })
        .catch((e) => console.warn('Tesselle: the other chapters could not be downloaded (' + e + ')'))
        .finally(registerServiceWorker);
    },
    tesselleStarting: startingProgress,
    tesselleStartFailed: startFailed,
    tesselleStopped: () => {
      running = false;
      showProblem('Tesselle stopped because of an error. Your progress is saved: reload the page to play on.');
    },
    onAbort: () => {
      const started = running;
      running = false;
      showProblem(!started && noWebGL() ? NO_WEBGL : 'Tesselle could not start in this browser. Reload the page to try again.');
    },
  };

  // A read-only look at the game for tests and the curious: the active scene, the board, where an
  // object is on the canvas, the timing of the recent frames and the picture an object shows.
  window.tesselle = {
    state: () => (running ? JSON.parse(Module.UTF8ToString(Module._tesselle_state())) : null),
    locate: (path) => (running ? JSON.parse(Module.UTF8ToString(Module.ccall('tesselle_locate', 'number', ['string'], [path]))) : null),
    frameStats: () => (running ? JSON.parse(Module.UTF8ToString(Module._tesselle_frame_stats())) : null),
    storage: () => (running ? Module.tesselleStorage() : null),
    picture: (path) => (running ? JSON.parse(Module.UTF8ToString(Module.ccall('tesselle_picture', 'number', ['string'], [path]))) : null),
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

  // Once the loading screen has been painted: it shows at once, and the downloads take the line
  // then. (A tab opened in the background paints nothing: it starts on a timer.)
  let started = false;
  const start = () => {
    if (!started) {
      started = true;
      startDownloads();
    }
  };
  if (typeof PerformanceObserver === 'function' && PerformanceObserver.supportedEntryTypes?.includes('paint')) {
    new PerformanceObserver((list, observer) => {
      if (list.getEntriesByName('first-contentful-paint').length) {
        observer.disconnect();
        setTimeout(start, 0);
      }
    }).observe({ type: 'paint', buffered: true });
    setTimeout(start, 1000);
  } else {
    start();
  }
})();
