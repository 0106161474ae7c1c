// Starts the game in the page: reads the run's options from the address, mounts the data folder on
// IndexedDB, fetches the remote answer and the script, then calls the program's main.
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const notice = document.getElementById('notice');
  let started = false;  // main has run

  function tell(text, isError) {
    notice.textContent = text;
    notice.className = isError ? 'error' : '';
    notice.style.display = 'block';
    if (!isError) setTimeout(() => { notice.style.display = 'none'; }, 6000);
  }

  // A script runs only from a relative path on this origin, so a link cannot run someone else's.
  function scriptUrl(value) {
    if (!value) return null;
    if (/^[a-z][a-z0-9+.-]*:/i.test(value) || value.startsWith('/') || value.startsWith('\\') ||
        value.includes('\\')) return undefined;
    const url = new URL(value, location.href);
    return url.origin === location.origin ? url : undefined;
  }

  // The remote-configuration server answers every start; offline or slower than 3 s is a failed fetch.
  async function fetchRemoteConfig() {
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), 3000);
    try {
      const r = await fetch('remote_config.json', { cache: 'no-store', signal: abort.signal });
      return r.ok ? await r.text() : null;
    } catch (e) {
      return null;
    } finally {
      clearTimeout(timer);
    }
  }

  async function fetchScript(url) {
    if (!url) return null;
    const r = await fetch(url, { cache: 'no-store' });
    if (!r.ok) throw new Error('script ' + url.pathname + ': ' + r.status);
    return r.text();
  }

  const script = scriptUrl(params.get('script'));
  if (script === undefined) {
    tell('The script must be a relative path on this site.', true);
    console.error('inkduel: refused script ' + params.get('script'));
    return;
  }
  const remoteText = fetchRemoteConfig();
  const scriptText = fetchScript(script);
  // A scripted or debug run keeps its files apart from the player's progress.
  const automated = script || params.get('debug-panel') === '1';
  const dataDir = automated ? '/inkduel-scripted' : '/inkduel';

  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  if ('serviceWorker' in navigator && !params.has('no-sw'))
    navigator.serviceWorker.register('sw.js').catch(() => {});

  const storage = {
    inFlight: false, again: false, usable: true,
    // One sync at a time; changes made during one are carried by the next.
    requestSync() {
      if (!this.usable) return;
      if (this.inFlight) { this.again = true; return; }
      this.inFlight = true;
      FS.syncfs(false, (err) => {
        this.inFlight = false;
        if (err) console.warn('inkduel: saving to IndexedDB failed', err);
        if (this.again) { this.again = false; this.requestSync(); }
      });
    },
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') storage.requestSync();
  });
  window.addEventListener('pagehide', () => storage.requestSync());

  function mountData() {
    FS.mkdir(dataDir);
    if (typeof indexedDB === 'undefined' || !indexedDB) return Promise.resolve(false);
    FS.mount(IDBFS, {}, dataDir);
    return new Promise((resolve) => FS.syncfs(true, (err) => resolve(!err)));
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    inkduelStorage: storage,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    inkduelEnded(status, message) {
      window.inkduelExitStatus = status;
      if (message) { tell(message, true); console.error(message); }
      storage.requestSync();
    },
    async onRuntimeInitialized() {
      performance.mark('inkduel-runtime-ready');
      try {
        const kept = await mountData().catch(() => false);
        if (!kept) {
          storage.usable = false;
          tell('This browser window does not keep data: your progress will not be saved.', false);
        }
        performance.mark('inkduel-storage-ready');
        const args = ['--data-dir', dataDir, '--analytics', '/dev/stdout',
                      '--remote-config', '/remote_config.json'];
        // The answer is handed over when it settles; a run with a fixed dt waits for it, so it repeats.
        const settle = remoteText.then((remote) => {
          if (remote !== null) FS.writeFile('/remote_config.json', remote);
          Module.inkduelRemoteSettled = true;
        });
        if (params.get('fixed-dt') === '1') await settle;
        const text = await scriptText;
        if (text !== null) {
          FS.writeFile('/script.jsonl', text);
          args.push('--script', '/script.jsonl');
        }
        const seed = params.get('seed');
        if (seed !== null) args.push('--seed', seed);
        if (params.get('fixed-dt') === '1') args.push('--fixed-dt');
        const frames = params.get('frames');
        if (frames !== null) args.push('--frames', frames);
        if (params.get('debug-panel') === '1') args.push('--debug-panel');
        performance.mark('inkduel-main');
        Module.callMain(args);
        started = true;
        performance.mark('inkduel-main-done');
        watchFirstFrame();
      } catch (e) {
        tell('The game could not start: ' + e.message, true);
        console.error(e);
      }
    },
  };

  // The start-up picture is the first frame drawn; the game's own frames follow once it is built.
  function watchFirstFrame() {
    const check = () => {
      if (window.inkduelFirstFrame === undefined && Module._inkduel_picture_shown()) {
        performance.mark('inkduel-first-frame');
        window.inkduelFirstFrame = performance.now();
      }
      if (Module._inkduel_frame() >= 1) {
        performance.mark('inkduel-first-game-frame');
        window.inkduelFirstGameFrame = performance.now();
      } else {
        requestAnimationFrame(check);
      }
    };
    requestAnimationFrame(check);
  }

  // What the tests read: the state dump (the native dump's object), the frame count, the exit status.
  window.inkduelStateDump = () => JSON.parse(UTF8ToString(Module._inkduel_state_dump()));
  window.inkduelFrame = () => (started ? Module._inkduel_frame() : 0);
  window.inkduelReadFile = (path) => FS.readFile(path, { encoding: 'utf8' });
  window.inkduelWidgetRect = (name) =>
    JSON.parse(UTF8ToString(Module.ccall('inkduel_widget_rect', 'number', ['string'], [name])));
  // A reference point (720 x 1280 from the lower left) in CSS pixels of the page (from the upper left).
  window.inkduelReferenceToPage = (x, y) => {
    const [sx, sy] = JSON.parse(UTF8ToString(Module._inkduel_reference_to_screen(x, y)));
    const canvas = Module.canvas, r = canvas.getBoundingClientRect();
    return [r.left + sx * r.width / canvas.width, r.top + (canvas.height - sy) * r.height / canvas.height];
  };
  window.inkduelAppSignals = () => JSON.parse(UTF8ToString(Module._inkduel_app_signals()));
  window.inkduelStorageIdle = () => !storage.inFlight && !storage.again;

  const loader = document.createElement('script');
  loader.src = 'inkduel.js';
  document.body.appendChild(loader);
})();
