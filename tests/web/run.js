#!/usr/bin/env node
// Runs the browser tests of the game page: serves the built site with
// scripts/serve-web on a free port of 127.0.0.1, starts the machine's Chromium
// through playwright-core and runs each test in its own browser context (a
// fresh profile, so fresh IndexedDB storage) at a phone's size. One line per
// test, then "web: N passed, M failed". Exit 0 when all passed, 1 when any
// failed, 2 when the run could not start (no site, no browser).
//
//   node tests/web/run.js [--site DIR] [--chromium PATH] [--only WORD]
//                         [--update-expected] [--artifacts DIR]
//
// The browser is CHROMIUM or --chromium, else chromium / chromium-browser on
// PATH. --update-expected writes the reference screenshots anew (look at
// them before committing). A failed test leaves its screenshot, scene dump and
// page console in the artifacts folder (default build/web-tests).
'use strict';

const { execFileSync } = require('child_process');
const { startServer } = require('./lib/server');
const fs = require('fs');
const path = require('path');

const ROOT = path.resolve(__dirname, '../..');
const TEST_TIMEOUT = 120000;
const RUN_TIMEOUT = 540000;  // about 2 minutes on two cores; the margin is for a slow machine
const TESTS = ['first-run', 'solve-level', 'reload', 'reload-word', 'pinch', 'turn', 'back-button', 'settings',
  'bad-archive', 'remote-set', 'autoplay', 'screenshot', 'desktop', 'offline', 'sizes'];

// A fixed local clock and random seed (read by the page from its query), so a
// run sees the same letter pools and the same day every time.
const QUERY = '?now=2026-12-22T10:00:00&seed=7';

// Service workers are off unless a test asks for them: the page's offline copy
// would answer requests that the tests route to make broken downloads.
const PHONE = {
  serviceWorkers: 'block',
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
  locale: 'en-US',
};

function fail(message) {
  console.error(`web: ${message}`);
  process.exit(2);
}

function parseArgs(argv) {
  const o = { site: path.join(ROOT, 'build/web/site'), chromium: process.env.CHROMIUM || '', only: '',
    update: false, artifacts: path.join(ROOT, 'build/web-tests') };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    const value = () => (i + 1 < argv.length ? argv[++i] : fail(`${a} needs a value`));
    if (a === '--site') o.site = path.resolve(value());
    else if (a === '--chromium') o.chromium = value();
    else if (a === '--only') o.only = value();
    else if (a === '--artifacts') o.artifacts = path.resolve(value());
    else if (a === '--update-expected') o.update = true;
    else fail(`unknown option ${a}`);
  }
  return o;
}

function findChromium(given) {
  if (given) {
    if (!fs.existsSync(given)) fail(`no browser at ${given}`);
    return given;
  }
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  return fail('no chromium on PATH (scripts/bootstrap installs it; or set CHROMIUM)');
}

async function main() {
  const opts = parseArgs(process.argv.slice(2));
  if (!fs.existsSync(path.join(opts.site, 'index.html')))
    fail(`no page in ${opts.site} (build it with scripts/build-web)`);
  let chromiumApi;
  try {
    ({ chromium: chromiumApi } = require('playwright-core'));
  } catch {
    fail('playwright-core is missing (run scripts/web-test-deps)');
  }
  const executablePath = findChromium(opts.chromium);
  const selected = TESTS.filter((t) => !opts.only || t.includes(opts.only));
  if (!selected.length) fail(`no test matches "${opts.only}"`);

  // What earlier runs of these tests left goes first, so a folder shows only this run's failures.
  if (fs.existsSync(opts.artifacts)) {
    for (const f of fs.readdirSync(opts.artifacts))
      if (selected.some((t) => f.startsWith(t)) || (selected.includes('screenshot') && f.startsWith('puzzle-')))
        fs.rmSync(path.join(opts.artifacts, f), { force: true });
  }

  const { server, url } = await startServer(opts.site).catch((e) => fail(e.message));
  const launchOptions = {
    executablePath,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--disable-quic', '--disable-dev-shm-usage'],
    timeout: 30000,
  };
  const browser = await chromiumApi.launch(launchOptions).catch((e) => { server.kill(); fail(`the browser did not start: ${e.message.split('\n')[0]}`); });

  const cleanUp = async () => {
    await Promise.race([browser.close(), new Promise((r) => setTimeout(r, 5000))]).catch(() => {});
    server.kill();
  };
  let passed = 0, failed = 0;
  const watchdog = setTimeout(() => {
    console.log(`web: the run took longer than ${RUN_TIMEOUT / 1000} s and was stopped`);
    console.log(`web: ${passed} passed, ${selected.length - passed} failed`);
    server.kill();
    process.exit(1);
  }, RUN_TIMEOUT);

  const { GamePage, withTimeout } = require('./lib/game');
  const shared = {};
  let notLoading = false;
  for (const name of selected) {
    const test = require(`./${name}.test.js`);
    const pages = [];
    const contexts = [];
    const t = {
      url,
      site: opts.site,
      startServer: () => startServer(opts.site),
      shared,
      update: opts.update,
      expectedDir: path.join(__dirname, 'expected'),
      artifactsDir: opts.artifacts,
      // A fresh profile at the phone's size; options override the defaults.
      newContext: async (extra = {}) => {
        const c = await browser.newContext({ ...PHONE, ...extra });
        contexts.push(c);
        return c;
      },
      // The game in a new page of `context`, its first scene shown; `extra`
      // adds to the page's query; `base` is another server's address.
      open: async (context, extra = '', base = url) => {
        const page = await context.newPage();
        const cdp = await context.newCDPSession(page);
        const game = new GamePage(page, cdp);
        pages.push(game);
        await game.load(base + QUERY + extra);
        return game;
      },
      // A browser of its own with a profile on disk, as a player's is (a new
      // context is off the record, and Chromium installs no app from one).
      newProfile: async (extra = {}) => {
        const dir = fs.mkdtempSync(path.join(require('os').tmpdir(), 'crossword-profile-'));
        const c = await chromiumApi.launchPersistentContext(dir, { ...launchOptions, ...PHONE, ...extra });
        contexts.push(c);
        // The browser may still be writing there as it closes: a folder left
        // behind in the temporary folder is no failure.
        c.on('close', () => {
          try { fs.rmSync(dir, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 }); } catch { /* kept */ }
        });
        return c;
      },
      // Keeps a context open after the test, for a later one to go on with.
      keep: (context) => { contexts.splice(contexts.indexOf(context), 1); },
      // Takes over a context and page a previous test kept.
      adopt: (context, game) => { contexts.push(context); pages.push(game); },
    };
    if (notLoading) {
      failed += 1;
      console.log(`FAIL ${name}: not run, the page did not load in an earlier test`);
      continue;
    }
    const started = Date.now();
    try {
      await withTimeout(test.run(t), TEST_TIMEOUT, `the test "${name}"`);
      passed += 1;
      console.log(`PASS ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failed += 1;
      let where = '';
      for (const [i, game] of pages.entries()) {
        const png = await game.saveArtifacts(opts.artifacts, pages.length > 1 ? `${name}-${i}` : name).catch(() => null);
        if (png) where = ` [screenshot ${path.relative(ROOT, png)}, dump and console beside it]`;
      }
      if (e && e.notReady) notLoading = true;
      const message = (e && e.message ? e.message : String(e)).split('\n').map((l) => l.trim()).filter(Boolean)
        .slice(0, 6).join(' ');
      console.log(`FAIL ${name}: ${message}${where}`);
    }
    for (const c of contexts) await c.close().catch(() => {});
  }
  clearTimeout(watchdog);
  await cleanUp();
  console.log(`web: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => fail(e.stack || String(e)));
