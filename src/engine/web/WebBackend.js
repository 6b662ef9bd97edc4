// The page's side of the browser backend (WebBackend.cpp): the canvas 2D
// context, the event queue, pictures, fonts and Web Audio. Listeners only queue
// what they saw; the game reads the queue once a frame on its own thread of
// control. Linked with --js-library.

var CrosswordWebLibrary = {
  $CW: {
    canvas: null,
    ctx: null,
    queue: '',
    clipDepth: 0,
    fillStyle: null,
    font: null,
    colours: null,
    textures: null,
    tints: null,
    nextTexture: 1,
    probe: null,
    devicePixels: null,
    backArmed: false,
    audio: null,

    // Fields of one queued event, in the order ParseWebEvents reads them.
    push: function(type, pointer, id, x, y, button, dx, dy, mode, flags, key, code) {
      var clean = function(s) { return String(s || '').replace(/[\x1e\x1f]/g, ''); };
      CW.queue += [type, pointer || '-', id | 0, +x || 0, +y || 0, button | 0, +dx || 0, +dy || 0, mode | 0,
                   flags | 0, clean(key), clean(code)].join('\x1f') + '\x1e';
      // A page left alone in the background does not collect events without end.
      if (CW.queue.length > 1048576) CW.queue = '';
    },

    flags: function(e) {
      return (e.ctrlKey ? 1 : 0) | (e.metaKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.repeat ? 8 : 0);
    },

    // Device pixels from the canvas element's top-left corner.
    pixels: function(e) {
      var r = CW.canvas.getBoundingClientRect();
      var kx = r.width > 0 ? CW.canvas.width / r.width : 1;
      var ky = r.height > 0 ? CW.canvas.height / r.height : 1;
      return [(e.clientX - r.left) * kx, (e.clientY - r.top) * ky];
    },

    pointer: function(type, e) {
      var p = CW.pixels(e);
      CW.push(type, e.pointerType || 'mouse', e.pointerId, p[0], p[1], e.button, 0, 0, 0, CW.flags(e), '', '');
    },

    // Sound may start and a history entry may be added only from a user gesture.
    gesture: function() {
      CW.startAudio();
      if (!CW.backArmed && window.history && history.pushState) {
        try {
          history.pushState({crossword: true}, '');
          CW.backArmed = true;
        } catch (e) {}
      }
    },

    // Keys the page would act on itself (scroll, go back, find) are kept for the game.
    keepsKey: function(e) {
      var key = e.key || '';
      if (e.metaKey || (e.ctrlKey && !e.altKey)) return false;
      if ([...key].length === 1) return true;
      return ['Backspace', 'Tab', 'Enter', 'Escape', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown',
              'Home', 'End', 'PageUp', 'PageDown'].indexOf(key) >= 0;
    },

    listen: function() {
      var c = CW.canvas;
      c.style.touchAction = 'none';
      c.addEventListener('pointerdown', function(e) {
        try { c.setPointerCapture(e.pointerId); } catch (err) {}
        CW.pointer('down', e);
        e.preventDefault();
      });
      c.addEventListener('pointermove', function(e) { CW.pointer('move', e); });
      c.addEventListener('pointerup', function(e) { CW.pointer('up', e); CW.gesture(); });
      c.addEventListener('pointercancel', function(e) { CW.pointer('cancel', e); });
      c.addEventListener('wheel', function(e) {
        var p = CW.pixels(e);
        CW.push('wheel', 'mouse', 0, p[0], p[1], 0, e.deltaX, e.deltaY, e.deltaMode, CW.flags(e), '', '');
        e.preventDefault();  // no page scroll, and Ctrl+wheel does not zoom the page
      }, {passive: false});
      // No double-tap zoom, no long-press menu, no mouse events copied from fingers.
      var still = function(e) { if (e.cancelable) e.preventDefault(); };
      c.addEventListener('touchstart', still, {passive: false});
      c.addEventListener('touchmove', still, {passive: false});
      c.addEventListener('touchend', function(e) { CW.gesture(); still(e); }, {passive: false});
      c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      window.addEventListener('keydown', function(e) {
        CW.push('key', '-', 0, 0, 0, 0, 0, 0, 0, CW.flags(e), e.key, e.code);
        CW.gesture();
        if (CW.keepsKey(e)) e.preventDefault();
      });
      window.addEventListener('blur', function() { CW.push('blur'); });
      document.addEventListener('visibilitychange', function() {
        var hidden = document.visibilityState === 'hidden';
        CW.push(hidden ? 'hidden' : 'shown');
        // A page in the background is silent and keeps no sound device busy.
        var ctx = CW.audio.ctx;
        if (!ctx) return;
        if (hidden) {
          CW.stopAudio();
          CW.haltMusic();
          ctx.suspend().catch(function() {});
        } else {
          ctx.resume().then(CW.startMusic, function() {});
        }
      });
      window.addEventListener('popstate', function() {
        CW.backArmed = false;  // armed again at the next gesture
        CW.push('back');
      });
    },

    colour: function(rgba) {
      var s = CW.colours.get(rgba);
      if (s === undefined) {
        s = 'rgba(' + (rgba >>> 24) + ',' + ((rgba >>> 16) & 255) + ',' + ((rgba >>> 8) & 255) + ',' +
            ((rgba & 255) / 255) + ')';
        if (CW.colours.size > 4096) CW.colours.clear();
        CW.colours.set(rgba, s);
      }
      return s;
    },

    setFill: function(style) {
      if (CW.fillStyle !== style) {
        CW.ctx.fillStyle = style;
        CW.fillStyle = style;
      }
    },

    setFont: function(px, bold) {
      var f = (bold ? 'bold ' : '') + px + 'px CrosswordSans, sans-serif';
      if (CW.font !== f) {
        CW.ctx.font = f;
        CW.font = f;
      }
    },

    // Back to the context's saved state, which forgets the styles set since.
    unclip: function() {
      while (CW.clipDepth > 0) {
        CW.ctx.restore();
        CW.clipDepth--;
      }
      CW.fillStyle = null;
      CW.font = null;
    },

    clipTo: function(x, y, w, h) {
      CW.unclip();
      CW.ctx.save();
      CW.clipDepth = 1;
      CW.ctx.beginPath();
      CW.ctx.rect(x, y, w, h);
      CW.ctx.clip();
    },

    // A copy of a picture multiplied by a colour (the engine tints white icons).
    tinted: function(handle, bitmap, rgb) {
      var key = handle + ':' + rgb;
      var t = CW.tints.get(key);
      if (t) return t;
      if (CW.tints.size >= 512) CW.tints.clear();
      t = document.createElement('canvas');
      t.width = bitmap.width;
      t.height = bitmap.height;
      var g = t.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      g.globalCompositeOperation = 'multiply';
      g.fillStyle = 'rgb(' + (rgb >>> 16) + ',' + ((rgb >>> 8) & 255) + ',' + (rgb & 255) + ')';
      g.fillRect(0, 0, t.width, t.height);
      g.globalCompositeOperation = 'destination-in';
      g.drawImage(bitmap, 0, 0);
      CW.tints.set(key, t);
      return t;
    },

    dropTints: function(handle) {
      var prefix = handle + ':';
      CW.tints.forEach(function(v, k) { if (k.startsWith(prefix)) CW.tints.delete(k); });
    },

    decodePicture: async function(bytes) {
      try {
        var bitmap = await createImageBitmap(new Blob([bytes]));
        var handle = CW.nextTexture++;
        CW.textures.set(handle, bitmap);
        return handle;
      } catch (e) {
        return 0;
      }
    },

    resizePicture: async function(handle, w, h) {
      var bitmap = CW.textures.get(handle);
      if (!bitmap) return 0;
      var scaled = null;
      try {
        scaled = await createImageBitmap(bitmap, {resizeWidth: w, resizeHeight: h, resizeQuality: 'high'});
      } catch (e) {
        // A browser without resizing in createImageBitmap: a canvas of the size.
        try {
          scaled = document.createElement('canvas');
          scaled.width = w;
          scaled.height = h;
          var g = scaled.getContext('2d');
          g.imageSmoothingQuality = 'high';
          g.drawImage(bitmap, 0, 0, w, h);
        } catch (e2) {
          return 0;
        }
      }
      if (bitmap.close) bitmap.close();
      CW.textures.set(handle, scaled);
      return 1;
    },

    loadFont: async function(bytes, bold) {
      try {
        var face = new FontFace('CrosswordSans', bytes.buffer, {weight: bold ? '700' : '400'});
        await face.load();
        document.fonts.add(face);
        return 1;
      } catch (e) {
        return 0;
      }
    },

    // Resolves at the next animation frame; a hidden page gets none, so a timer
    // keeps the game's frames (and its reaction to being hidden) going slowly.
    nextFrame: function() {
      return new Promise(function(resolve) {
        var done = false, timer = 0, frame = 0;
        var finish = function() {
          if (done) return;
          done = true;
          cancelAnimationFrame(frame);
          clearTimeout(timer);
          resolve(performance.now());
        };
        frame = requestAnimationFrame(finish);
        timer = setTimeout(finish, 200);
      });
    },

    // Sound: the context is made at the first gesture (browsers keep it silent
    // before one); clips handed over before that wait for it to be decoded.
    startAudio: function() {
      var a = CW.audio;
      if (!a.ctx) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try {
          a.ctx = new Context();
        } catch (e) {
          return;
        }
        a.clips.forEach(function(clip, handle) { CW.decodeClip(handle, clip); });
      }
      if (a.ctx.state === 'suspended') a.ctx.resume().then(CW.startMusic, function() {});
      else CW.startMusic();
    },

    decodeClip: function(handle, clip) {
      var a = CW.audio;
      if (!a.ctx || clip.decoding || clip.buffer) return;
      clip.decoding = true;
      a.ctx.decodeAudioData(clip.bytes.buffer.slice(0)).then(function(buffer) {
        clip.buffer = buffer;
        clip.bytes = null;
        if (a.music && a.music.handle === handle) CW.startMusic();
        var p = a.pending;
        if (p && p.handle === handle && a.clips.get(handle) === clip && performance.now() - p.at < 500)
          CW.playClip(handle, p.volume);
      }, function() {
        clip.failed = true;
        clip.bytes = null;
      });
    },

    playClip: function(handle, volume) {
      var a = CW.audio;
      var clip = a.clips.get(handle);
      CW.stopAudio();
      if (!clip || clip.failed) return;
      if (!a.ctx || !clip.buffer) {
        a.pending = {handle: handle, volume: volume, at: performance.now()};
        return;
      }
      if (a.ctx.state !== 'running') return;
      var source = a.ctx.createBufferSource();
      var gain = a.ctx.createGain();
      gain.gain.value = volume;
      source.buffer = clip.buffer;
      source.connect(gain);
      gain.connect(a.ctx.destination);
      source.onended = function() {
        if (a.playing && a.playing.source === source) a.playing = null;
      };
      source.start();
      a.playing = {source: source, handle: handle};
    },

    stopAudio: function() {
      var a = CW.audio;
      a.pending = null;
      if (a.playing) {
        try { a.playing.source.stop(); } catch (e) {}
        a.playing = null;
      }
    },

    // The music: one clip looped on its own gain beside the effects. `music`
    // is what the game asked for; it starts once the context runs and the clip
    // is decoded, and again when a hidden page is shown.
    startMusic: function() {
      var a = CW.audio;
      var m = a.music;
      if (!m || a.musicPlaying || !a.ctx || a.ctx.state !== 'running') return;
      var clip = a.clips.get(m.handle);
      if (!clip || !clip.buffer) return;
      var source = a.ctx.createBufferSource();
      var gain = a.ctx.createGain();
      gain.gain.value = m.volume;
      source.buffer = clip.buffer;
      source.loop = true;
      source.connect(gain);
      gain.connect(a.ctx.destination);
      source.start();
      a.musicPlaying = {source: source, handle: m.handle};
    },

    haltMusic: function() {
      var a = CW.audio;
      if (a.musicPlaying) {
        try { a.musicPlaying.source.stop(); } catch (e) {}
        a.musicPlaying = null;
      }
    },
  },

  crossword_web_init__deps: ['$CW'],
  crossword_web_init: function() {
    if (CW.canvas) return 1;  // a second backend shares the page's listeners
    var canvas = document.getElementById('canvas') || Module['canvas'];
    if (!canvas || !canvas.getContext) return 0;
    var ctx = canvas.getContext('2d', {alpha: false});
    if (!ctx) return 0;
    CW.canvas = canvas;
    CW.ctx = ctx;
    CW.colours = new Map();
    CW.textures = new Map();
    CW.tints = new Map();
    CW.audio = {ctx: null, clips: new Map(), next: 1, playing: null, pending: null, music: null, musicPlaying: null};
    var probe = document.createElement('div');
    probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) ' +
        'env(safe-area-inset-left)';
    document.body.appendChild(probe);
    CW.probe = probe;
    // The exact device pixels of the element, where the browser reports them.
    if (window.ResizeObserver) {
      try {
        new ResizeObserver(function(entries) {
          var box = entries[0].devicePixelContentBoxSize;
          CW.devicePixels = box && box[0] ? [box[0].inlineSize, box[0].blockSize] : null;
        }).observe(canvas, {box: 'device-pixel-content-box'});
      } catch (e) {}
    }
    CW.listen();
    return 1;
  },

  // CSS size of the canvas, devicePixelRatio, the safe-area insets (CSS pixels:
  // left, top, right, bottom) and the element's size in device pixels (0 while
  // the browser has not said) into ten doubles.
  crossword_web_measure__deps: ['$CW'],
  crossword_web_measure: function(out) {
    var r = CW.canvas.getBoundingClientRect();
    var s = getComputedStyle(CW.probe);
    var d = CW.devicePixels || [0, 0];
    var values = [r.width, r.height, window.devicePixelRatio || 1, parseFloat(s.paddingLeft) || 0,
                  parseFloat(s.paddingTop) || 0, parseFloat(s.paddingRight) || 0, parseFloat(s.paddingBottom) || 0,
                  d[0], d[1], 0];
    for (var i = 0; i < 10; i++) HEAPF64[(out >> 3) + i] = values[i];
  },

  crossword_web_set_size__deps: ['$CW'],
  crossword_web_set_size: function(w, h) {
    if (CW.canvas.width === w && CW.canvas.height === h) return;
    CW.canvas.width = w;
    CW.canvas.height = h;
    CW.clipDepth = 0;  // resizing resets the context
    CW.fillStyle = null;
    CW.font = null;
  },

  // The queued events as UTF-8 text in memory the caller frees; 0 when none.
  crossword_web_take_events__deps: ['$CW', 'malloc'],
  crossword_web_take_events: function() {
    if (!CW.queue) return 0;
    var text = CW.queue;
    CW.queue = '';
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    if (!ptr) return 0;
    stringToUTF8(text, ptr, size);
    return ptr;
  },

  crossword_web_begin_frame__deps: ['$CW'],
  crossword_web_begin_frame: function(rgb, x, y, w, h, bars) {
    var ctx = CW.ctx;
    CW.unclip();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    if (bars) {
      // The bars beside the game's canvas are black and nothing drawn spills into them.
      CW.setFill('#000');
      ctx.fillRect(0, 0, CW.canvas.width, CW.canvas.height);
    }
    CW.setFill('rgb(' + (rgb >>> 16) + ',' + ((rgb >>> 8) & 255) + ',' + (rgb & 255) + ')');
    ctx.fillRect(x, y, w, h);
    CW.clipTo(x, y, w, h);
  },

  crossword_web_clip__deps: ['$CW'],
  crossword_web_clip: function(x, y, w, h) { CW.clipTo(x, y, w, h); },

  crossword_web_fill__deps: ['$CW'],
  crossword_web_fill: function(x, y, w, h, radius, rgba) {
    var ctx = CW.ctx;
    CW.setFill(CW.colour(rgba >>> 0));
    if (radius <= 0) {
      ctx.fillRect(x, y, w, h);
      return;
    }
    ctx.beginPath();
    if (ctx.roundRect) {
      ctx.roundRect(x, y, w, h, radius);
    } else {
      ctx.moveTo(x + radius, y);
      ctx.arcTo(x + w, y, x + w, y + h, radius);
      ctx.arcTo(x + w, y + h, x, y + h, radius);
      ctx.arcTo(x, y + h, x, y, radius);
      ctx.arcTo(x, y, x + w, y, radius);
      ctx.closePath();
    }
    ctx.fill();
  },

  crossword_web_sprite__deps: ['$CW'],
  crossword_web_sprite: function(handle, x, y, w, h, rgba) {
    var bitmap = CW.textures.get(handle);
    if (!bitmap) return;
    rgba = rgba >>> 0;
    var rgb = rgba >>> 8;
    var image = rgb === 0xFFFFFF ? bitmap : CW.tinted(handle, bitmap, rgb);
    var ctx = CW.ctx;
    var alpha = (rgba & 255) / 255;
    if (alpha !== 1) ctx.globalAlpha = alpha;
    ctx.drawImage(image, x, y, w, h);
    if (alpha !== 1) ctx.globalAlpha = 1;
  },

  crossword_web_text__deps: ['$CW'],
  crossword_web_text: function(ptr, len, x, baseline, px, bold, rgba) {
    CW.setFont(px, bold);
    CW.setFill(CW.colour(rgba >>> 0));
    CW.ctx.fillText(UTF8ToString(ptr, len), x, baseline);
  },

  crossword_web_measure_text__deps: ['$CW'],
  crossword_web_measure_text: function(ptr, len, px, bold) {
    CW.setFont(px, bold);
    return CW.ctx.measureText(UTF8ToString(ptr, len)).width;
  },

  crossword_web_texture_size__deps: ['$CW'],
  crossword_web_texture_size: function(handle, out) {
    var bitmap = CW.textures.get(handle);
    HEAP32[out >> 2] = bitmap ? bitmap.width : 0;
    HEAP32[(out >> 2) + 1] = bitmap ? bitmap.height : 0;
  },

  crossword_web_free_texture__deps: ['$CW'],
  crossword_web_free_texture: function(handle) {
    var bitmap = CW.textures.get(handle);
    if (!bitmap) return;
    if (bitmap.close) bitmap.close();
    CW.textures.delete(handle);
    CW.dropTints(handle);
  },

  crossword_web_clip_load__deps: ['$CW'],
  crossword_web_clip_load: function(ptr, len) {
    var a = CW.audio;
    var handle = a.next++;
    var clip = {bytes: HEAPU8.slice(ptr, ptr + len), buffer: null, decoding: false, failed: false};
    a.clips.set(handle, clip);
    CW.decodeClip(handle, clip);
    return handle;
  },

  crossword_web_clip_play__deps: ['$CW'],
  crossword_web_clip_play: function(handle, volume) { CW.playClip(handle, volume); },

  crossword_web_audio_stop__deps: ['$CW'],
  crossword_web_audio_stop: function() { CW.stopAudio(); },

  crossword_web_music_play__deps: ['$CW'],
  crossword_web_music_play: function(handle, volume) {
    CW.haltMusic();
    CW.audio.music = CW.audio.clips.has(handle) ? {handle: handle, volume: volume} : null;
    CW.startMusic();
  },

  crossword_web_music_stop__deps: ['$CW'],
  crossword_web_music_stop: function() {
    CW.audio.music = null;
    CW.haltMusic();
  },

  crossword_web_clip_free__deps: ['$CW'],
  crossword_web_clip_free: function(handle) {
    var a = CW.audio;
    if ((a.playing && a.playing.handle === handle) || (a.pending && a.pending.handle === handle)) CW.stopAudio();
    if (a.music && a.music.handle === handle) {
      a.music = null;
      CW.haltMusic();
    }
    a.clips.delete(handle);
  },

  crossword_web_screenshot__deps: ['$CW', '$FS'],
  crossword_web_screenshot: function(pathPtr) {
    try {
      var url = CW.canvas.toDataURL('image/png');
      var text = atob(url.slice(url.indexOf(',') + 1));
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      FS.writeFile(UTF8ToString(pathPtr), bytes);
      return 1;
    } catch (e) {
      return 0;
    }
  },

  crossword_web_open_url: function(ptr) {
    try {
      window.open(UTF8ToString(ptr), '_blank', 'noopener');
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // A phone's browser buzzes; a desktop one, or a page not yet tapped, ignores it.
  crossword_web_vibrate: function(ms) {
    try {
      if (navigator.vibrate) navigator.vibrate(ms);
    } catch (e) {
    }
  },
};

mergeInto(LibraryManager.library, CrosswordWebLibrary);
