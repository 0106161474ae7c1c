// Starts the game in the page: reads the run's options from the address, streams the program while the
// start-up picture shows its progress, takes the game from any other tab, mounts the data folder on
// IndexedDB, fetches the remote answer and the script, then calls the program's main.
'use strict';
(function () {
  // The published names of the program and its uncompressed sizes, written by the build.
  const BUILD = "@BUILD@";
  const params = new URLSearchParams(location.search);
  const notice = document.getElementById('notice');
  const debug = params.get('debug') === '1';
  let started = false;  // main has run
  let stopped = false;  // another tab took the game

  // The download's progress on the start-up picture: the program's bytes as they arrive.
  const progress = {
    fill: document.getElementById('bar-fill'), programDone: false, wasmBytes: 0, drawn: false,
    show() {
      if (this.drawn) return;
      this.drawn = true;
      requestAnimationFrame(() => {
        this.drawn = false;
        const done = (this.programDone ? BUILD.programBytes : 0) + this.wasmBytes;
        const share = Math.min(1, done / (BUILD.programBytes + BUILD.wasmBytes));
        this.fill.style.transform = `scaleX(${Math.max(0.02, share)})`;
      });
    },
  };
  // The game's own first picture is the same paper: the card fades to it once the canvas holds it.
  let cover = null;  // the start-up card as it was, shown again over a start in another language
  function handOver() {
    const card = document.getElementById('card');
    cover = { card: card.cloneNode(true), parent: card.parentNode };
    card.classList.add('gone');
    card.addEventListener('transitionend', () => card.remove(), { once: true });
  }

  // Analytics events are kept here, not printed: the newest ones, readable by inkduelAnalytics().
  const analytics = { kept: [], limit: 500 };
  function keepEvent(line) {
    analytics.kept.push(line);
    if (analytics.kept.length > analytics.limit) analytics.kept.splice(0, analytics.kept.length - analytics.limit);
    if (debug) console.info(line);
  }

  // The page's own texts: English from the string table (written in by the build), and the player's
  // language's from the texts fetched with its glyphs, once they are in.
  const english = "@TEXTS@";
  let spoken = english;
  const say = (key, detail) => (spoken[key] || english[key]).replace('{0}', () => detail);
  function label(element, key) {
    element.dataset.t = key;
    element.textContent = say(key);
  }
  function speak(language) {
    const file = language && language.files.find((f) => f.file === 'text/strings.csv');
    spoken = {};
    // A language's page rows hold its own cell only, quoted (web/strings-column.py).
    for (const [, key, text] of file ? new TextDecoder().decode(file.bytes).matchAll(/^(page\.\w+),*"((?:[^"]|"")*)"/gm) : [])
      spoken[key] = text.replace(/""/g, '"');
    document.documentElement.lang = file ? language.key : 'en';
    for (const element of document.querySelectorAll('[data-t]')) label(element, element.dataset.t);
  }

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

  // The remote answer sits beside the page (the build ships a default a publisher edits); offline or
  // slower than 3 s is a failed fetch.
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

  // What a language needs that the program does not carry: its glyphs (BUILD.fonts) and its texts
  // (BUILD.texts), each language -> published name, fetched only for it; the worker keeps them. A tag
  // matches by its language part; English is in the program.
  function languageKey(tag) {
    const known = { ...BUILD.fonts, ...BUILD.texts }, code = String(tag || '').replace('_', '-');
    return known[code] ? code : Object.keys(known).find((k) => k.split('-')[0] === code.split('-')[0]);
  }
  function fetchInto(published, file) {
    return fetch(published).then((r) => (r.ok ? r.arrayBuffer() : null))
      .then((b) => b && { file, bytes: new Uint8Array(b) }, () => null);
  }
  function fetchLanguage(tag) {
    const key = languageKey(tag);
    if (!key) return Promise.resolve(null);
    const parts = [];
    if (BUILD.fonts[key]) parts.push(fetchInto(BUILD.fonts[key], 'fonts/' + BUILD.fonts[key].replace(/\.\w+(\.\w+)$/, '$1')));
    if (BUILD.texts[key]) parts.push(fetchInto(BUILD.texts[key], 'text/strings.csv'));
    return Promise.all(parts).then((files) => ({ key, files: files.filter(Boolean) }));
  }
  let startedLanguage = 'en';
  // The options chose a language this start has not fetched: the page starts again with it, after the
  // choice and the rest of the progress are in storage, with the game's lock let go for the new start.
  async function startAgainIn() {
    await stopPlay();
    if (owner.release) { const release = owner.release; owner.release = null; release(); }
    const url = new URL(location.href);
    url.searchParams.delete('lang');
    location.replace(url);
  }
  // Play and saving stop here once everything written so far is in IndexedDB.
  async function stopPlay() {
    stopped = true;
    if (started) Module._inkduel_stop();
    await storage.flushed();
  }
  // The player's choice in the options, kept in the data folder.
  function savedLanguage() {
    try {
      return JSON.parse(FS.readFile(dataDir + '/settings.json', { encoding: 'utf8' })).language;
    } catch (e) {
      return undefined;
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
    tell(say('page.badScript'), true);
    console.error('inkduel: refused script ' + params.get('script'));
    return;
  }
  const remoteText = fetchRemoteConfig();
  const scriptText = fetchScript(script);
  const forcedLanguage = params.get('lang');
  const firstLanguage = fetchLanguage(forcedLanguage || (navigator.languages || [navigator.language])[0]);
  firstLanguage.then(speak);
  // A scripted or debug run keeps its files apart from the player's progress.
  const automated = script || params.get('debug-panel') === '1';
  const dataDir = automated ? '/inkduel-scripted' : '/inkduel';

  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  // The program's bytes are fetched at once, beside the script that loads them, and compiled as they
  // arrive, off this thread, from the first one: not only once the program's script has run and asked.
  let allFed;
  const fed = new Promise((resolve) => { allFed = resolve; });
  const compiled = fetch(BUILD.wasm).then((response) => {
    if (!response.ok) throw new Error(say('page.notLoaded', response.status));
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(streamed(response));
    return response.arrayBuffer().then((bytes) => { allFed(); return WebAssembly.compile(bytes); });
  }).finally(allFed);
  compiled.catch(() => {});  // a failure is told where the program is instantiated

  // The drawing surface is made while the program compiles, once the start-up picture has had its first
  // paint, all of the program's bytes are in the compiler and this tab holds the game (making its
  // context holds this thread for a while, which would hold up each of them): the canvas at the size
  // the program gives it (its CSS size at devicePixelRatio) and a WebGL 1 context with the attributes the
  // program asks for (WebBackend.cpp). A canvas keeps its first context, so the program's own request gets
  // this one back instead of making its own.
  const canvas = document.getElementById('canvas');
  const surface = {
    context: null, made: false, antialias: true,
    make() {
      if (this.made) return;
      this.made = true;
      const rect = canvas.getBoundingClientRect(), ratio = devicePixelRatio || 1;
      const width = Math.max(1, Math.round(Math.max(1, rect.width) * ratio));
      const height = Math.max(1, Math.round(Math.max(1, rect.height) * ratio));
      if (canvas.width !== width) canvas.width = width;
      if (canvas.height !== height) canvas.height = height;
      try {
        this.context = canvas.getContext('webgl', {
          alpha: false, depth: true, stencil: false, antialias: this.antialias, premultipliedAlpha: false,
          preserveDrawingBuffer: false, powerPreference: 'default', failIfMajorPerformanceCaveat: false,
        });
      } catch (e) {
        this.context = null;  // the program tries again and reports what it finds
      }
      performance.mark('inkduel-surface-ready');
    },
  };
  const painted = new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));

  // Nothing goes to IndexedDB before the saves have been read from it (usable is set by that read):
  // until then the data folder is empty or half filled, and a sync would write that over the stored
  // progress.
  const storage = {
    inFlight: false, again: false, usable: false, idleWaiters: [],
    // One sync at a time; changes made during one are carried by the next.
    requestSync() {
      if (!this.usable) return;
      if (this.inFlight) { this.again = true; return; }
      this.inFlight = true;
      FS.syncfs(false, (err) => {
        this.inFlight = false;
        if (err) console.warn('inkduel: saving to IndexedDB failed', err);
        if (this.again) { this.again = false; this.requestSync(); return; }
        for (const waiter of this.idleWaiters.splice(0)) waiter();
      });
    },
    // Resolves once everything written so far is in IndexedDB.
    flushed() {
      if (!this.usable) return Promise.resolve();
      return new Promise((resolve) => { this.idleWaiters.push(resolve); this.requestSync(); });
    },
  };

  // Reads a key of the tab's session storage, or sets it (null removes it); nothing where it is refused.
  function session(key, value) {
    try {
      if (value === undefined) return sessionStorage.getItem(key);
      if (value === null) sessionStorage.removeItem(key); else sessionStorage.setItem(key, value);
    } catch (e) {
      return null;
    }
    return null;
  }

  // One tab plays at a time: the game is held under a lock, and a second tab asks the holder over a
  // channel to hand it over. The holder stops, writes everything to IndexedDB, then lets go; the lock
  // passes only after that, so the new tab reads the last save.
  const owner = {
    name: 'inkduel-game:' + dataDir, channel: null, release: null,
    panel: document.getElementById('elsewhere'), text: document.getElementById('elsewhere-text'),
    button: document.getElementById('elsewhere-take'),
    ask(key, action) {
      label(this.text, key);
      this.button.onclick = action;
      this.panel.classList.add('shown');
    },
    hold() {
      return new Promise((resolve) => { this.release = resolve; });
    },
    // Resolves once this tab holds the game.
    async take() {
      // A wish to take the game over holds for one start only, whether or not the game is free then.
      const wanted = session('inkduel-take-over') === '1';
      session('inkduel-take-over', null);
      if (!navigator.locks || typeof BroadcastChannel === 'undefined') return;
      this.channel = new BroadcastChannel(this.name);
      this.channel.onmessage = (e) => { if (e.data === 'take-over' && this.release) this.giveUp(); };
      const got = await new Promise((resolve) => {
        // Where locks are refused (a storage-less window), the tab plays on its own.
        navigator.locks.request(this.name, { ifAvailable: true }, (lock) => {
          resolve(!!lock);
          return lock ? this.hold() : undefined;
        }).catch(() => resolve(true));
      });
      if (got) return;
      const takeOver = () => {
        label(this.text, 'page.takingOver');
        this.button.hidden = true;
        this.channel.postMessage('take-over');
      };
      if (wanted) takeOver();
      else this.ask('page.openElsewhere', takeOver);
      await new Promise((resolve) => {
        navigator.locks.request(this.name, () => { resolve(); return this.hold(); });
      });
      this.panel.classList.remove('shown');
      this.button.hidden = false;
    },
    // Another tab takes the game: play and saving stop here after the last save is in IndexedDB.
    async giveUp() {
      const release = this.release;
      this.release = null;
      await stopPlay();
      storage.usable = false;
      this.ask('page.nowElsewhere', () => {
        session('inkduel-take-over', '1');
        location.reload();
      });
      release();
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
    return new Promise((resolve) => FS.syncfs(true, (err) => {
      storage.usable = !err && !stopped;  // a tab that gave the game up meanwhile writes nothing
      resolve(!err);
    }));
  }

  // The program's bytes stream into the compiler as they arrive, moving the bar.
  function streamed(response) {
    if (!response.body) return response;
    const reader = response.body.getReader();
    const body = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) { controller.close(); allFed(); return; }
        progress.wasmBytes += value.length;
        progress.show();
        controller.enqueue(value);
      },
    });
    return new Response(body, { headers: { 'Content-Type': 'application/wasm' } });
  }

  window.Module = {
    canvas,
    // The context made above: the program takes it when its settings ask for the same smoothing.
    inkduelSurface: surface,
    inkduelStorage: storage,
    // The program's lines are routine: analytics events go to their ring, the rest to the info level.
    print: (text) => { if (text.startsWith('{')) keepEvent(text); else console.info(text); },
    printErr: (text) => console.info(text),
    locateFile: (name) => (name.endsWith('.wasm') ? BUILD.wasm : name),
    instantiateWasm(imports, receive) {
      compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((e) => {
          tell(say('page.cannotStart', e.message), true);
          console.error(e);
        });
      return {};
    },
    // Called inside the frame that made the choice: the card covers that frame, whose new language's
    // letters this start has no glyphs for, and stays until the new start replaces the page.
    inkduelLanguageChosen(code) {
      if (stopped || code === 'en' || code === startedLanguage || !languageKey(code)) return;
      if (cover) cover.parent.appendChild(cover.card);
      setTimeout(startAgainIn);
    },
    inkduelEnded(status, message) {
      window.inkduelExitStatus = status;
      if (message) { tell(message, true); console.error(message); }
      storage.requestSync();
    },
    async onRuntimeInitialized() {
      performance.mark('inkduel-runtime-ready');
      try {
        // The saves are read only now that the program's memory exists: the file system keeps file
        // contents there, and a read before it fails (the start would go on with an empty folder).
        const kept = await taken.then(() => !stopped && mountData().catch(() => false));
        if (stopped) return;
        if (!kept) {
          tell(say('page.noSaving'), false);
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
        let language = await firstLanguage;
        const saved = forcedLanguage ? undefined : savedLanguage();
        if (saved && saved !== (language && language.key)) language = await fetchLanguage(saved);
        for (const f of (language && language.files) || []) FS.writeFile('/content/' + f.file, f.bytes);
        if (language) startedLanguage = language.key;
        speak(language);
        const seed = params.get('seed');
        if (seed !== null) args.push('--seed', seed);
        if (params.get('fixed-dt') === '1') args.push('--fixed-dt');
        const frames = params.get('frames');
        if (frames !== null) args.push('--frames', frames);
        if (params.get('debug-panel') === '1') args.push('--debug-panel');
        // The browser's own reading and motion settings are the game's defaults.
        if (parseFloat(getComputedStyle(document.documentElement).fontSize) > 16) args.push('--larger-text');
        if (matchMedia('(prefers-reduced-motion: reduce)').matches) args.push('--calmer-motion');
        const lang = params.get('lang');
        if (lang !== null) args.push('--lang', lang);
        if (stopped) return;
        surface.make();
        performance.mark('inkduel-main');
        Module.callMain(args);
        started = true;
        performance.mark('inkduel-main-done');
        watchFirstFrame();
      } catch (e) {
        tell(say('page.cannotStart', e.message), true);
        console.error(e);
      }
    },
  };

  // The start-up picture is the first frame drawn; the game's own frames follow once it is built. The
  // worker comes last, so its copies of the files come from what the page has already loaded.
  function watchFirstFrame() {
    const check = () => {
      if (window.inkduelFirstFrame === undefined && Module._inkduel_picture_shown()) {
        performance.mark('inkduel-first-frame');
        window.inkduelFirstFrame = performance.now();
        requestAnimationFrame(handOver);
      }
      if (Module._inkduel_frame() >= 1) {
        performance.mark('inkduel-first-game-frame');
        window.inkduelFirstGameFrame = performance.now();
        // A later start asks for a new build in the background; the worker takes it on the next start.
        if ('serviceWorker' in navigator && !params.has('no-sw'))
          navigator.serviceWorker.register('sw.js').then((r) => r.active && r.update()).catch(() => {});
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
  window.inkduelAnalytics = () => analytics.kept.slice();
  window.inkduelStopped = () => stopped;

  const loader = document.createElement('script');
  loader.src = BUILD.program;
  let programLoaded;
  const programScript = new Promise((resolve) => { programLoaded = resolve; });
  loader.onload = () => { progress.programDone = true; progress.show(); programLoaded(); };
  document.body.appendChild(loader);
  // The game is taken while the program compiles.
  const taken = owner.take().then(() => programScript);
  // On a slow link the surface is made during the download instead, while this thread has nothing to do.
  const fedOrSlow = Promise.race([fed, new Promise((resolve) => setTimeout(resolve, 400))]);
  Promise.all([painted, fedOrSlow, taken]).then(() => surface.make());
})();
