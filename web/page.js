// The page around the game: loads the program and the pictures with a
// progress bar, starts the game once the fonts are there, and keeps the
// page working offline through the service worker (sw.js), telling the
// player when a new version is ready.
'use strict';

(() => {
  const site = self.TessivaneSite;
  const screen = document.getElementById('screen');
  const loading = document.getElementById('loading');
  const loadingFill = document.getElementById('loading-fill');
  const loadingText = document.getElementById('loading-text');

  // --- the progress bar: bytes of the program and the pictures still to come
  const parts = new Map(); // name -> {received, total}
  function megabytes(bytes) {
    return (bytes / 1048576).toFixed(bytes >= 10485760 ? 0 : 1);
  }
  function showProgress() {
    let received = 0;
    let total = 0;
    for (const part of parts.values()) {
      received += Math.min(part.received, part.total);
      total += part.total;
    }
    const share = total > 0 ? received / total : 0;
    loadingFill.style.width = (share * 100).toFixed(1) + '%';
    loading.setAttribute('aria-valuenow', String(Math.round(share * 100)));
    loadingText.textContent = received >= total ? 'Starting…'
      : `Loading… ${megabytes(total - received)} MB to come`;
  }
  function showProblem(text) {
    loading.hidden = false;
    loadingText.textContent = text;
  }
  // The body as bytes, counted as they arrive.
  async function fetchCounted(name, url, total) {
    parts.set(name, {received: 0, total});
    showProgress();
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status}`);
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      parts.get(name).received = received;
      showProgress();
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  // The program compiles while it downloads; a copy of the stream counts
  // the bytes for the bar.
  async function fetchProgram() {
    parts.set('program', {received: 0, total: site.wasmBytes});
    showProgress();
    const response = await fetch(site.wasm);
    if (!response.ok) throw new Error(`${site.wasm}: ${response.status}`);
    const [compiled, counted] = response.body.tee();
    const reader = counted.getReader();
    (async () => {
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        parts.get('program').received += value.length;
        showProgress();
      }
    })().catch(() => {});
    return new Response(compiled, {headers: {'Content-Type': 'application/wasm'}});
  }
  const program = fetchProgram();
  const pictures = fetchCounted('pictures', site.pictures.sheet, site.pictures.bytes)
    .then((bytes) => createImageBitmap(new Blob([bytes], {type: 'image/webp'})))
    .then((sheet) => TessivaneCanvas.usePictures(sheet, site.pictures));
  // Text is measured as it is drawn: the game starts once the fonts are there.
  const fonts = Promise.all([
    document.fonts.load("20px 'Tessivane Sans'"),
    document.fonts.load("bold 20px 'Tessivane Sans'"),
  ]).catch(() => {});
  const failed = (what) => (error) => {
    showProblem(`The game could not be loaded (${what}): check the connection and reload.`);
    throw error;
  };
  program.catch(failed('program'));
  pictures.catch(failed('pictures'));

  TessivaneCanvas.bind(screen);
  const Module = {
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // The program comes from the counted download above.
    instantiateWasm(imports, done) {
      program.then((response) => WebAssembly.instantiateStreaming(response, imports))
        .then((made) => done(made.instance, made.module))
        .catch((error) => showProblem('The game could not be started: ' + error.message));
      return {};
    },
    preRun: [() => {
      // The game's data folder lives in IndexedDB: read in before the game starts.
      const folder = '/home/web_user/tessivane';
      Module.FS.mkdirTree(folder);
      Module.FS.mount(Module.IDBFS, {}, folder);
      Module.addRunDependency('data-folder');
      Module.FS.syncfs(true, (error) => {
        if (error) console.warn('the game files could not be read: ' + error);
        Module.removeRunDependency('data-folder');
      });
      Module.addRunDependency('page');
      Promise.all([fonts, pictures]).then(() => Module.removeRunDependency('page'), () => {});
    }],
    postRun: [() => {
      loading.hidden = true;
      TessivaneExchange.start(Module, document.getElementById('file'));
      TessivaneCanvas.start(Module, screen, document.getElementById('text'));
    }],
    onAbort: (what) => showProblem('The game stopped: ' + what),
  };
  globalThis.Module = Module;
  const script = document.createElement('script');
  script.src = site.program;
  script.onerror = () => showProblem('The game could not be loaded: check the connection and reload.');
  document.head.appendChild(script);

  // --- offline: the service worker keeps the page; a new version waits
  // until the player takes it
  const update = document.getElementById('update');
  function offerUpdate(registration) {
    if (!registration.waiting || !navigator.serviceWorker.controller) return;
    update.hidden = false;
    update.onclick = () => {
      update.disabled = true;
      registration.waiting.postMessage('take-over');
    };
  }
  if ('serviceWorker' in navigator) {
    let reloading = false;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      // Only a worker the player asked for takes over a controlled page.
      if (update.disabled && !reloading) {
        reloading = true;
        location.reload();
      }
    });
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').then((registration) => {
        offerUpdate(registration);
        registration.addEventListener('updatefound', () => {
          const worker = registration.installing;
          worker.addEventListener('statechange', () => {
            if (worker.state === 'installed') offerUpdate(registration);
          });
        });
        document.addEventListener('visibilitychange', () => {
          if (document.visibilityState === 'visible') registration.update().catch(() => {});
        });
      }).catch((error) => console.warn('offline play is not available: ' + error.message));
    });
  }
})();
