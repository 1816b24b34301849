// The browser side of the web build: replays the game's display lists on
// a 2D canvas, keeps the textures the lists refer to, lays out and draws
// texts with the game's fonts, feeds the pointer, the keyboard and the
// page's life cycle to the game, and plays the game's mixed sound through
// WebAudio. The game (WebAssembly) calls the functions of `TessivaneCanvas`
// synchronously; everything else here calls the game's exported functions.
'use strict';

const TessivaneCanvas = (() => {
  const FAMILY = "'Tessivane Sans', 'Tessivane Fallback', 'Tessivane Emoji', sans-serif";
  const EMOJI_FAMILY = "'Tessivane Emoji', 'Noto Color Emoji', sans-serif";
  const EMOJI_STRIKE = 109; // the size pictures are made at; drawn scaled
  // The pictures the game uses, one sheet made by the build from the colour
  // emoji font: {image, width, height, cells: {sequence: [x, y]}}; other
  // emoji (typed into a name) come from the device's own emoji font.
  let pictures = null;
  function pictureCell(text) {
    return pictures ? pictures.cells[text.replace(/\uFE0F/g, '')] : undefined;
  }
  // The text font's vertical metrics in font units (2048 an em).
  const UNITS = 2048;
  const ASCENT = 1901;
  const LINE = 2384;
  const FLOATS_PER_COMMAND = 21;
  const FLOATS_PER_VERTEX = 4;

  let canvas = null;
  let ctx = null;
  let scratch = null; // a 2D context for measuring
  const textures = new Map(); // id -> {image, width, height}
  const tinted = new Map(); // "id|r,g,b" -> canvas

  function fontOf(size, bold) {
    return (bold ? 'bold ' : '') + size + 'px ' + FAMILY;
  }
  function lineSkip(size) {
    return Math.ceil((size * LINE) / UNITS - 1e-6);
  }
  function ascent(size) {
    return Math.ceil((size * ASCENT) / UNITS - 1e-6);
  }

  // --- text layout: words wrap at a width; pictures (emoji) are their own
  // runs, drawn at the line's height --------------------------------------
  function isPicture(cp) {
    return (cp >= 0x1f000 && cp <= 0x1faff) || (cp >= 0x2600 && cp <= 0x27bf) ||
      (cp >= 0x2b00 && cp <= 0x2bff) || cp === 0x231a || cp === 0x231b || cp === 0x23f0 ||
      cp === 0x23f3;
  }
  function isModifier(cp) {
    return cp === 0xfe0f || cp === 0x200d || (cp >= 0x1f3fb && cp <= 0x1f3ff);
  }
  function splitRuns(word) {
    const runs = [];
    for (const ch of word) {
      const cp = ch.codePointAt(0);
      const picture = isPicture(cp) || (isModifier(cp) && runs.length > 0 && runs[runs.length - 1].picture);
      if (runs.length === 0 || runs[runs.length - 1].picture !== picture) {
        runs.push({text: '', picture, width: 0});
      }
      runs[runs.length - 1].text += ch;
    }
    return runs;
  }
  function pictureWidth(text, size) {
    if (pictureCell(text)) return Math.floor((pictures.width * lineSkip(size)) / pictures.height);
    scratch.font = EMOJI_STRIKE + 'px ' + EMOJI_FAMILY;
    const m = scratch.measureText(text);
    const h = Math.max(1, m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
    return Math.floor((Math.round(m.width) * lineSkip(size)) / h);
  }
  function layout(text, size, bold, wrap) {
    scratch.font = fontOf(size, bold);
    const space = Math.round(scratch.measureText(' ').width);
    const lines = [{runs: [], width: 0}];
    const paragraphs = text.split('\n');
    paragraphs.forEach((paragraph, index) => {
      if (index > 0) lines.push({runs: [], width: 0});
      for (const word of paragraph.split(' ')) {
        if (word === '') continue;
        const runs = splitRuns(word);
        let width = 0;
        for (const run of runs) {
          if (run.picture) {
            run.width = pictureWidth(run.text, size);
          } else {
            // A selector asking for emoji presentation stays out of text runs,
            // which are drawn with the text font, as on the desktop.
            run.text = run.text.replace(/\uFE0F/g, '');
            scratch.font = fontOf(size, bold);
            run.width = Math.round(scratch.measureText(run.text).width);
          }
          width += run.width;
        }
        let line = lines[lines.length - 1];
        if (line.runs.length > 0 && wrap > 0 && line.width + space + width > wrap) {
          line = {runs: [], width: 0};
          lines.push(line);
        }
        if (line.runs.length > 0) {
          line.runs.push({text: ' ', picture: false, width: space});
          line.width += space;
        }
        for (const run of runs) line.runs.push(run);
        line.width += width;
      }
    });
    let width = 0;
    for (const line of lines) width = Math.max(width, line.width);
    return {lines, width, height: lineSkip(size) * lines.length};
  }
  function pack(width, height) {
    return width * 65536 + height;
  }

  function store(id, image, width, height) {
    textures.set(id, {image, width, height});
  }
  function newCanvas(width, height) {
    const c = document.createElement('canvas');
    c.width = Math.max(1, width);
    c.height = Math.max(1, height);
    return c;
  }

  // --- called by the game ----------------------------------------------------
  const api = {
    measureText(text, size, bold, wrap) {
      if (text === '') return 0;
      const l = layout(text, size, bold, wrap);
      return pack(l.width, l.height);
    },
    makeText(id, text, size, bold, wrap, r, g, b, align) {
      if (text === '') return 0;
      const l = layout(text, size, bold, wrap);
      const width = Math.max(1, l.width);
      const height = Math.max(1, l.height);
      const c = newCanvas(width, height);
      const t = c.getContext('2d');
      t.textBaseline = 'alphabetic';
      t.fillStyle = `rgb(${r},${g},${b})`;
      const skip = lineSkip(size);
      let y = 0;
      for (const line of l.lines) {
        let x = 0;
        if (align === 1) x = Math.floor((width - line.width) / 2);
        else if (align === 2) x = width - line.width;
        for (const run of line.runs) {
          if (run.picture) {
            drawPicture(t, run.text, x, y, run.width, skip);
          } else if (run.text !== ' ') {
            t.font = fontOf(size, bold);
            t.fillText(run.text, x, y + ascent(size));
          }
          x += run.width;
        }
        y += skip;
      }
      store(id, c, width, height);
      return pack(width, height);
    },
    // A glyph at the picture size, or resized to width x height.
    makeGlyph(id, glyph, width, height) {
      if (pictureCell(glyph)) {
        // Straight from the sheet, at the size it is drawn (one filtering
        // step) or at the picture size, in the sheet's proportions.
        const sized = width > 0 && height > 0;
        const w = sized ? width : pictureWidth(glyph, EMOJI_STRIKE);
        const h = sized ? height : lineSkip(EMOJI_STRIKE);
        const c = newCanvas(w, h);
        drawPicture(c.getContext('2d'), glyph, 0, 0, w, h);
        store(id, c, w, h);
        return pack(w, h);
      }
      const l = layout(glyph, EMOJI_STRIKE, false, 0);
      if (l.width <= 0) return 0;
      const c = newCanvas(l.width, l.height);
      drawPicture(c.getContext('2d'), glyph, 0, 0, l.width, l.height);
      const made = width > 0 && height > 0 ? resized(c, width, height) : c;
      store(id, made, made.width, made.height);
      return pack(made.width, made.height);
    },
    makePixels(id, bytes, width, height, drawnWidth, drawnHeight) {
      const c = newCanvas(width, height);
      const image = new ImageData(new Uint8ClampedArray(bytes), width, height);
      c.getContext('2d').putImageData(image, 0, 0);
      const made = drawnWidth !== width || drawnHeight !== height ? resized(c, drawnWidth, drawnHeight) : c;
      store(id, made, made.width, made.height);
    },
    free(id) {
      textures.delete(id);
      for (const key of tinted.keys()) {
        if (key.startsWith(id + '|')) tinted.delete(key);
      }
    },
    size() {
      return {width: canvas.width, height: canvas.height};
    },
    clear(r, g, b) {
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = `rgb(${r},${g},${b})`;
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      ctx.restore();
    },
    // Draws the commands touching the region, clipped to it, over a plain
    // background.
    replay(commands, vertices, rx, ry, rw, rh) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(rx, ry, rw, rh);
      ctx.clip();
      ctx.globalAlpha = 1;
      ctx.fillStyle = 'rgb(18,18,24)';
      ctx.fillRect(rx, ry, rw, rh);
      for (let i = 0; i < commands.length; i += FLOATS_PER_COMMAND) {
        draw(commands, i, vertices);
      }
      ctx.restore();
    },
    capture(x, y, w, h) {
      return ctx.getImageData(x, y, w, h).data;
    },
  };

  // A copy at another size, filtered.
  function resized(source, width, height) {
    const c = newCanvas(width, height);
    const t = c.getContext('2d');
    t.imageSmoothingEnabled = true;
    t.imageSmoothingQuality = 'high';
    t.drawImage(source, 0, 0, width, height);
    return c;
  }

  function drawPicture(t, text, x, y, width, height) {
    const cell = pictureCell(text);
    if (cell) {
      t.save();
      t.imageSmoothingEnabled = true;
      t.imageSmoothingQuality = 'high';
      t.drawImage(pictures.image, cell[0], cell[1], pictures.width, pictures.height, x, y, width, height);
      t.restore();
      return;
    }
    t.save();
    t.font = EMOJI_STRIKE + 'px ' + EMOJI_FAMILY;
    const m = t.measureText(text);
    const sourceH = Math.max(1, m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
    const scale = height / sourceH;
    t.translate(x, y);
    t.scale(width / Math.max(1, Math.round(m.width)), scale);
    t.textBaseline = 'alphabetic';
    t.fillStyle = '#fff';
    t.fillText(text, 0, m.fontBoundingBoxAscent);
    t.restore();
  }

  // A white or coloured texture multiplied by a colour, kept for reuse.
  function tint(id, entry, r, g, b) {
    if (r === 255 && g === 255 && b === 255) return entry.image;
    const key = `${id}|${r},${g},${b}`;
    let c = tinted.get(key);
    if (!c) {
      c = newCanvas(entry.width, entry.height);
      const t = c.getContext('2d');
      t.drawImage(entry.image, 0, 0);
      t.globalCompositeOperation = 'multiply';
      t.fillStyle = `rgb(${r},${g},${b})`;
      t.fillRect(0, 0, entry.width, entry.height);
      t.globalCompositeOperation = 'destination-in';
      t.drawImage(entry.image, 0, 0);
      tinted.set(key, c);
    }
    return c;
  }

  function draw(k, i, vertices) {
    const kind = k[i];
    const id = k[i + 1];
    const r = k[i + 10], g = k[i + 11], b = k[i + 12], a = k[i + 13] / 255;
    if (a <= 0) return;
    ctx.save();
    if (k[i + 17] >= 0) {
      ctx.beginPath();
      ctx.rect(k[i + 15], k[i + 16], k[i + 17], k[i + 18]);
      ctx.clip();
    }
    ctx.globalAlpha = a;
    const x = k[i + 6], y = k[i + 7], w = k[i + 8], h = k[i + 9];
    if (kind === 0) {
      ctx.fillStyle = `rgb(${r},${g},${b})`;
      ctx.fillRect(x, y, w, h);
    } else if (kind === 1 || kind === 2) {
      const entry = textures.get(id);
      if (entry) {
        const image = tint(id, entry, r, g, b);
        if (kind === 2) {
          ctx.translate(x + w / 2, y + h / 2);
          ctx.rotate((k[i + 14] * Math.PI) / 180);
          ctx.drawImage(image, -w / 2, -h / 2, w, h);
        } else if (k[i + 4] >= 0) {
          if (k[i + 4] > 0 && k[i + 5] > 0) {
            ctx.drawImage(image, k[i + 2], k[i + 3], k[i + 4], k[i + 5], x, y, w, h);
          }
        } else {
          ctx.drawImage(image, x, y, w, h);
        }
      }
    } else if (kind === 3) {
      // Triangles (a fan): their outline clips a fill or the texture laid
      // over their bounding box by the texture coordinates.
      const first = k[i + 19] * FLOATS_PER_VERTEX;
      const count = k[i + 20];
      ctx.beginPath();
      for (let v = 0; v < count; v += 3) {
        const p = first + v * FLOATS_PER_VERTEX;
        ctx.moveTo(vertices[p], vertices[p + 1]);
        ctx.lineTo(vertices[p + 4], vertices[p + 5]);
        ctx.lineTo(vertices[p + 8], vertices[p + 9]);
        ctx.closePath();
      }
      const entry = id ? textures.get(id) : null;
      if (entry) {
        ctx.clip();
        ctx.drawImage(tint(id, entry, r, g, b), x, y, w, h);
      } else {
        ctx.fillStyle = `rgb(${r},${g},${b})`;
        ctx.fill();
      }
    }
    ctx.restore();
  }

  // --- the page around the game ---------------------------------------------
  let game = null;
  let audio = null;
  let textInput = null;

  function pixelRatio() {
    return window.devicePixelRatio || 1;
  }
  function fitCanvas() {
    const ratio = pixelRatio();
    const width = Math.round(canvas.clientWidth * ratio);
    const height = Math.round(canvas.clientHeight * ratio);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      game._tv_resize(width, height);
    }
  }
  // CSS pixels of the page to the canvas's own pixels.
  function pointerAt(event) {
    const box = canvas.getBoundingClientRect();
    return [
      ((event.clientX - box.left) * canvas.width) / Math.max(1, box.width),
      ((event.clientY - box.top) * canvas.height) / Math.max(1, box.height),
    ];
  }
  function startAudio() {
    if (audio || !window.AudioContext) return;
    const rate = game._tv_audio_rate();
    try {
      audio = new AudioContext({sampleRate: rate});
    } catch (error) {
      audio = new AudioContext();
    }
    const frames = 2048;
    const node = audio.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = (event) => {
      const left = event.outputBuffer.getChannelData(0);
      const right = event.outputBuffer.getChannelData(1);
      const pointer = game._tv_audio_mix(left.length);
      const mixed = game.HEAPF32.subarray(pointer >> 2, (pointer >> 2) + left.length * 2);
      for (let n = 0; n < left.length; ++n) {
        left[n] = mixed[2 * n];
        right[n] = mixed[2 * n + 1];
      }
    };
    node.connect(audio.destination);
  }

  function attachInput() {
    canvas.addEventListener('pointerdown', (event) => {
      if (!event.isPrimary) return;
      event.preventDefault();
      canvas.setPointerCapture(event.pointerId);
      startAudio();
      if (audio && audio.state === 'suspended') audio.resume();
      const [x, y] = pointerAt(event);
      game._tv_pointer(0, x, y);
    });
    canvas.addEventListener('pointermove', (event) => {
      if (!event.isPrimary) return;
      const [x, y] = pointerAt(event);
      game._tv_pointer(1, x, y);
    });
    const up = (event) => {
      if (!event.isPrimary) return;
      const [x, y] = pointerAt(event);
      game._tv_pointer(2, x, y);
    };
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', up);
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    window.addEventListener('keydown', (event) => {
      const keys = {Backspace: 1, Enter: 2, Escape: 3, ' ': 4};
      const key = keys[event.key];
      if (key && !(key === 4 && game._tv_typing())) {
        event.preventDefault();
        game._tv_key(key, event.repeat ? 1 : 0);
      }
    });
    // Typed text (also a phone's on-screen keyboard) arrives in a hidden field.
    textInput.addEventListener('input', () => {
      if (textInput.value !== '') {
        game.ccall('tv_type', null, ['string'], [textInput.value]);
        textInput.value = '';
      }
    });
    document.addEventListener('visibilitychange', () => {
      game._tv_visible(document.visibilityState === 'visible' ? 1 : 0);
      if (audio) {
        if (document.visibilityState === 'visible') audio.resume();
        else audio.suspend();
      }
    });
    window.addEventListener('pagehide', () => game._tv_visible(0));
    window.addEventListener('pageshow', (event) => {
      if (event.persisted) game._tv_visible(1);
    });
    window.addEventListener('resize', fitCanvas);
    // A face fetched for a name's letters (unicode-range) arrives after the
    // text was drawn with a stand-in: every text is made again.
    document.fonts.addEventListener('loadingdone', () => game._tv_fonts_changed());
  }

  let typing = false;
  function followTextFocus() {
    const now = game._tv_typing() !== 0;
    if (now !== typing) {
      typing = now;
      if (typing) textInput.focus();
      else textInput.blur();
    }
  }

  function loop(time) {
    fitCanvas();
    game._tv_frame(time);
    api.frames += 1;
    if (api.frames === 1) api.firstFrameAt = performance.now();
    followTextFocus();
    requestAnimationFrame(loop);
  }

  api.frames = 0;
  api.firstFrameAt = null;
  // For tests and tools: the state as the save tool's JSON, and where a
  // control is on the canvas, in CSS pixels of the page ({x, y, width,
  // height}, or null when it is not on screen).
  api.state = () => JSON.parse(game.UTF8ToString(game._tv_state()));
  api.locate = (name) => {
    const pointer = game.ccall('tv_locate', 'number', ['string'], [name]);
    if (!pointer) return null;
    const r = game.HEAPF32.subarray(pointer >> 2, (pointer >> 2) + 4);
    const box = canvas.getBoundingClientRect();
    const sx = box.width / canvas.width, sy = box.height / canvas.height;
    return {x: box.left + r[0] * sx, y: box.top + r[1] * sy, width: r[2] * sx, height: r[3] * sy};
  };
  api.start = (module, target, input) => {
    game = module;
    canvas = target;
    textInput = input;
    ctx = canvas.getContext('2d');
    scratch = newCanvas(1, 1).getContext('2d');
    attachInput();
    fitCanvas();
    game._tv_resize(canvas.width, canvas.height);
    requestAnimationFrame(loop);
  };
  api.usePictures = (image, layout) => {
    pictures = {image, width: layout.width, height: layout.height, cells: layout.cells};
  };
  api.bind = (target) => {
    canvas = target;
    ctx = canvas.getContext('2d');
    scratch = newCanvas(1, 1).getContext('2d');
  };
  return api;
})();
globalThis.TessivaneCanvas = TessivaneCanvas;
