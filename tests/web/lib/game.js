// One game page in the browser: opening and reloading it, reading the scene
// dump through the page's test hook (window.crosswordTest), and real input —
// touches sent through the browser's input pipeline at the page position of a
// canvas point, so overlays and hit testing work as for a player's finger.
// Every wait has a time limit; an uncaught error in the page ends the wait at
// once with that error.
'use strict';

const fs = require('fs');
const path = require('path');
const { Scene, centre, describe } = require('./dump');

const READY_TIMEOUT = 30000;
const WAIT_TIMEOUT = 15000;
const CALL_TIMEOUT = 10000;

function withTimeout(promise, ms, what) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer after ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class GamePage {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.console = [];
    this.errors = [];
    this.lastScene = null;
    this.useMouse = false;
    page.on('console', (m) => this.console.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => this.errors.push(e.stack || String(e)));
    page.on('crash', () => this.errors.push('the page crashed'));
  }

  // Opens `url` and waits for the first scene; any failure on the way says
  // the page does not load (err.notReady).
  async load(url) {
    this.lastScene = null;
    try {
      await withTimeout(this.page.goto(url, { waitUntil: 'load', timeout: READY_TIMEOUT }), READY_TIMEOUT,
        `loading ${url}`);
      await this.waitReady();
    } catch (e) {
      e.notReady = true;
      throw e;
    }
  }

  async reload() {
    this.lastScene = null;
    await withTimeout(this.page.reload({ waitUntil: 'load', timeout: READY_TIMEOUT }), READY_TIMEOUT, 'reloading the page');
    await this.waitReady();
  }

  // Waits for the test hook to say the first scene is shown.
  async waitReady() {
    const end = Date.now() + READY_TIMEOUT;
    for (;;) {
      this.throwPageErrors();
      const ready = await this.call(() => {
        const t = window.crosswordTest;
        return !!(t && typeof t.ready === 'function' && t.ready());
      }).catch(() => false);
      if (ready) return;
      if (Date.now() > end) {
        const hook = await this.call(() => typeof window.crosswordTest).catch(() => 'unknown');
        throw new Error(`the game did not show its first scene within ${READY_TIMEOUT / 1000} s ` +
                        `(window.crosswordTest is ${hook})`);
      }
      await sleep(100);
    }
  }

  throwPageErrors() {
    if (this.errors.length) throw new Error(`the page failed: ${this.errors[0].split('\n').slice(0, 4).join(' | ')}`);
  }

  // Runs `fn` in the page with a time limit (a page stuck in a long task must
  // not hang the run).
  call(fn, arg) {
    return withTimeout(this.page.evaluate(fn, arg), CALL_TIMEOUT, 'a call into the page');
  }

  // The scene as it is now.
  async scene() {
    this.throwPageErrors();
    const text = await this.call(() => window.crosswordTest.dump());
    if (typeof text !== 'string' || !text)
      throw new Error(`the test hook's dump() returned ${typeof text === 'string' ? 'an empty text' : typeof text}`);
    this.lastScene = Scene.parse(text);
    return this.lastScene;
  }

  // Polls the scene until `check(scene)` gives a truthy value and returns it.
  // `what` names the awaited state in the timeout message, with `hint(scene)`
  // adding what was seen instead.
  async waitFor(what, check, { timeout = WAIT_TIMEOUT, hint } = {}) {
    const end = Date.now() + timeout;
    let lastError = null;
    for (;;) {
      const scene = await this.scene();
      try {
        const v = check(scene);
        if (v) return v;
        lastError = null;
      } catch (e) {
        lastError = e;
      }
      if (Date.now() > end) {
        let seen = `scene ${scene.scene}`;
        if (hint) {
          try { seen += '; ' + hint(scene); } catch (e) { seen += '; ' + e.message; }
        }
        if (lastError) seen += '; ' + lastError.message;
        throw new Error(`timed out after ${timeout / 1000} s waiting for ${what} (${seen})`);
      }
      await sleep(50);
    }
  }

  // Waits until NAME is active (and interactable, when it has a button) and returns it.
  waitForNode(name, opts = {}) {
    return this.waitFor(`${name} to be active${opts.anyState ? '' : ' and interactable'}`, (s) => {
      const n = s.find(name);
      if (!n || !n.activeInHierarchy) return null;
      if (!opts.anyState && n.interactable === false) return null;
      return n;
    }, { ...opts, hint: (s) => describe(s.find(name)) });
  }

  // Lets `n` animation frames of the page pass.
  frames(n = 1) {
    return this.call((count) => new Promise((resolve) => {
      let left = count;
      const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }), n);
  }

  // Page (CSS pixel) position of a canvas point, through the test hook.
  async toClient(p) {
    const r = await this.call(([x, y]) => window.crosswordTest.canvasToClient(x, y), [p.x, p.y]);
    const q = Array.isArray(r) ? { x: r[0], y: r[1] } : r;
    if (!q || !Number.isFinite(q.x) || !Number.isFinite(q.y))
      throw new Error(`canvasToClient(${p.x}, ${p.y}) returned ${JSON.stringify(r)}`);
    return q;
  }

  touch(type, points) {
    return withTimeout(this.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 2, radiusY: 2, force: 1 })),
    }), CALL_TIMEOUT, `touch ${type}`);
  }

  // A finger down at the page point, lifted two frames later; with
  // `useMouse` set, the left mouse button instead (a desktop).
  async tapClient(q) {
    if (this.useMouse) {
      await withTimeout(this.page.mouse.move(q.x, q.y), CALL_TIMEOUT, 'mouse move');
      await withTimeout(this.page.mouse.down(), CALL_TIMEOUT, 'mouse down');
      await this.frames(2);
      await withTimeout(this.page.mouse.up(), CALL_TIMEOUT, 'mouse up');
    } else {
      await this.touch('touchStart', [q]);
      await this.frames(2);
      await this.touch('touchEnd', []);
    }
    await this.frames(2);
  }

  // Keys typed one by one, a few frames apart (a desktop's keyboard).
  async type(text) {
    for (const ch of text) {
      await withTimeout(this.page.keyboard.type(ch), CALL_TIMEOUT, `typing ${ch}`);
      await this.frames(2);
    }
  }

  async press(key) {
    await withTimeout(this.page.keyboard.press(key), CALL_TIMEOUT, `pressing ${key}`);
    await this.frames(2);
  }

  // Taps the centre of NAME once it is active and interactable; returns the
  // node. A centre off the canvas (a row scrolled away) cannot be tapped.
  async tap(name, opts = {}) {
    const node = await this.waitForNode(name, opts);
    const p = centre(node);
    const canvas = this.lastScene.canvas;
    if (p.x < 0 || p.y < 0 || p.x > canvas.w || p.y > canvas.h)
      throw new Error(`${name} is off the screen (${describe(node)}; canvas ${canvas.w}x${canvas.h})`);
    await this.tapClient(await this.toClient(p));
    return node;
  }

  // One finger from page point `from` to `to` in `steps` frames, then lifted.
  async swipe(from, to, steps = 10) {
    await this.touch('touchStart', [from]);
    await this.frames(1);
    for (let i = 1; i <= steps; ++i) {
      await this.touch('touchMove', [{ x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps }]);
      await this.frames(1);
    }
    await this.touch('touchEnd', []);
    await this.frames(2);
  }

  // Two fingers placed `from` CSS pixels either side of `centre` (a page point)
  // on a horizontal line, moved apart (or together) to `to` in `steps` frames,
  // then lifted. Returns after the lift has been seen by a frame.
  async pinch(mid, from, to, steps = 12) {
    const at = (d) => [{ x: mid.x - d, y: mid.y, id: 1 }, { x: mid.x + d, y: mid.y, id: 2 }];
    await this.touch('touchStart', at(from));
    await this.frames(2);
    for (let i = 1; i <= steps; ++i) {
      await this.touch('touchMove', at(from + ((to - from) * i) / steps));
      await this.frames(1);
    }
    await this.frames(1);
    await this.touch('touchEnd', []);
    await this.frames(3);
  }

  // Writes what a failure needs to be understood: a screenshot, the last
  // scene dump and the page's console. Returns the screenshot's path.
  async saveArtifacts(dir, name) {
    fs.mkdirSync(dir, { recursive: true });
    const png = path.join(dir, `${name}.png`);
    await withTimeout(this.page.screenshot({ path: png }), CALL_TIMEOUT, 'screenshot').catch(() => {});
    const dump = await this.call(() => window.crosswordTest && window.crosswordTest.dump()).catch(() => null);
    if (dump) fs.writeFileSync(path.join(dir, `${name}.json`), dump);
    fs.writeFileSync(path.join(dir, `${name}.log`), [...this.console, ...this.errors.map((e) => `pageerror: ${e}`)].join('\n') + '\n');
    return png;
  }
}

module.exports = { GamePage, withTimeout, sleep };
