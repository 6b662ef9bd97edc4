// The page as an installed web app that plays offline. On a first visit to a
// server of its own, in a profile on disk, the page is installable by Chromium's criteria (manifest
// with name, icons and portrait orientation; a service worker) and the worker
// keeps every file of the site. Then the server is stopped and the browser
// put offline: a second visit still starts the game, the first level is played
// through, and after a reload, still offline, the progress is there.
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { coins, mainScreen } = require('./lib/flows');
const { sleep } = require('./lib/game');
const { solveFirstLevel } = require('./solve-level.test');

// The files the worker must keep: its own list, as build-web wrote it.
function cachedFiles(site) {
  const text = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  const m = /const FILES = (\[[^\]]*\]);/.exec(text);
  assert.ok(m, 'sw.js lists its files');
  return JSON.parse(m[1]);
}

// Waits until the page is controlled by the worker and its cache holds `files`.
async function waitForOfflineCopy(game, files) {
  const end = Date.now() + 60000;
  let last = '';
  for (;;) {
    const state = await game.call(async (wanted) => {
      const controlled = !!navigator.serviceWorker.controller;
      const names = await caches.keys();
      const kept = new Set();
      for (const name of names) {
        const cache = await caches.open(name);
        for (const request of await cache.keys()) kept.add(new URL(request.url).pathname.split('/').pop());
      }
      return { controlled, caches: names, missing: wanted.filter((f) => !kept.has(f)) };
    }, files);
    last = JSON.stringify(state);
    if (state.controlled && state.caches.length === 1 && state.missing.length === 0) return state;
    if (Date.now() > end) throw new Error(`no complete offline copy after 60 s: ${last}`);
    await sleep(250);
  }
}

module.exports.run = async (t) => {
  const files = cachedFiles(t.site);
  const own = await t.startServer();
  let serverUp = true;
  const stopServer = () => {
    if (serverUp) own.server.kill();
    serverUp = false;
  };
  try {
    const context = await t.newProfile({ serviceWorkers: 'allow' });
    const first = await t.open(context, '', own.url);

    const manifest = await first.cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest parses');
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.name, 'Lookword');
    assert.equal(parsed.orientation, 'portrait');
    assert.ok(parsed.icons.some((i) => i.sizes === '512x512') && parsed.icons.some((i) => i.sizes === '192x192'),
      'icons of 192 and 512 pixels');

    const state = await waitForOfflineCopy(first, files);
    assert.match(state.caches[0], /^lookword-[0-9a-f]{16}$/, 'the cache is named after the build');
    const { installabilityErrors } = await first.cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.map((e) => e.errorId), [], 'installable');
    await first.page.close();

    // The network is gone: nothing answers on the page's address any more.
    stopServer();
    await context.setOffline(true);
    const game = await t.open(context, '', own.url);
    const earned = await solveFirstLevel(game);

    await game.reload();
    const s = await mainScreen(game);
    assert.ok(!s.isActive('LanguagePanel') && !s.isActive('PrivacyPolicyPanel'), 'language and agreement are kept');
    assert.equal(coins(s), earned, 'the coins are kept');
    assert.match(s.text('Content/LevelCaption'), /1 · (.+ · )?2\/12$/, 'level 2 is current');
  } finally {
    stopServer();
  }
};
