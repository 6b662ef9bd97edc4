// A set from the bucket, through the browser's fetch: the page's settings name
// a bucket that may be read without keys, its listing announces set 16 for
// English, the levels screen offers the download, and the archive is fetched,
// stored and shown as a new row; after a reload the set is still there
// without asking the bucket for it again. Without the bucket's CORS header
// the browser keeps its answers from the page, and the game offers only the
// shipped sets. The bucket is a small server of the test on 127.0.0.1 (so
// the browser's own cross-origin rules apply); its set is the downloadable
// fixture set the dev build makes.
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { firstRun, collectGift, mainScreen } = require('./lib/flows');
const { centre } = require('./lib/dump');

const ROOT = path.resolve(__dirname, '../..');
const ARCHIVE = path.join(ROOT, 'build/dev/fixtures/remote/levels15');
const LISTING = '<?xml version="1.0" encoding="UTF-8"?><ListBucketResult><Name>tavelmor</Name>' +
  '<IsTruncated>false</IsTruncated><Contents><Key>android/levels15</Key></Contents>' +
  '<Contents><Key>levels_en15</Key></Contents></ListBucketResult>';

// A bucket on 127.0.0.1 (another origin than the page): the listing and the
// archive, every request noted, and with `cors` the header that lets pages of
// any origin read the answers.
function startBucket(archive, cors, requests) {
  return new Promise((resolve) => {
    const server = http.createServer((req, res) => {
      const u = new URL(req.url, 'http://bucket');
      requests.push(u.pathname + u.search);
      const headers = cors ? { 'Access-Control-Allow-Origin': '*' } : {};
      if (u.pathname === '/tavelmor/' && u.searchParams.get('list-type') === '2') {
        res.writeHead(200, { ...headers, 'Content-Type': 'application/xml' });
        res.end(LISTING);
      } else if (u.pathname === '/tavelmor/android/levels15') {
        res.writeHead(200, { ...headers, 'Content-Type': 'application/octet-stream', 'Content-Length': archive.length });
        res.end(archive);
      } else {
        res.writeHead(404, headers);
        res.end('no such key');
      }
    });
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// The page's settings, naming the bucket at `endpoint` without keys.
function useBucket(context, endpoint) {
  return context.route('**/settings.json', (route) => route.fulfill({
    status: 200, contentType: 'application/json',
    body: JSON.stringify({ bucket: { endpoint, name: 'tavelmor' } }),
  }));
}

// Opens the levels screen and scrolls its list until the download row is on screen.
async function downloadRowInView(game) {
  await game.tap('Content/Levels');
  await game.waitFor('the levels screen', (x) => x.scene.toUpperCase() === 'LEVELS' && x.isActive('levelList'));
  for (let i = 0; i < 12; ++i) {
    const s = await game.scene();
    const row = s.find('downloadRow/button');
    const list = s.get('levelList').rect;
    if (row && row.activeInHierarchy && row.rect.y + row.rect.h <= list.y + list.h) return row;
    const mid = centre(s.get('levelList'));
    await game.swipe(await game.toClient({ x: mid.x, y: mid.y + list.h * 0.3 }),
      await game.toClient({ x: mid.x, y: mid.y - list.h * 0.3 }), 8);
    await game.frames(10);
  }
  throw new Error('the download row never came into view');
}

module.exports.run = async (t) => {
  assert.ok(fs.existsSync(ARCHIVE), `${path.relative(ROOT, ARCHIVE)} is missing (the dev build makes it)`);
  const archive = fs.readFileSync(ARCHIVE);
  const requests = [];
  const servers = [];
  try {
    // Without the CORS header the browser keeps the listing from the page:
    // the game goes on with the shipped sets only, and offers nothing to fetch.
    const closed = await startBucket(archive, false, requests);
    servers.push(closed);
    let context = await t.newContext();
    await useBucket(context, `http://127.0.0.1:${closed.address().port}/tavelmor`);
    let game = await t.open(context);
    await firstRun(game, 'en');
    await collectGift(game);
    await game.waitFor('the listing to fail', () => game.console.some((l) => l.includes('Remote content: listing failed')));
    assert.ok(requests.some((r) => r.startsWith('/tavelmor/?list-type=2')), 'the page asked for the listing');
    await game.tap('Content/Levels');
    let s = await game.waitFor('the levels screen', (x) => x.scene.toUpperCase() === 'LEVELS' && x.isActive('levelList') && x);
    assert.ok(!s.isActive('downloadRow/button'), 'nothing offered for download');
    assert.ok(!s.find('complectRows[15]'), 'no set beyond the shipped ones');
    game.throwPageErrors();
    await context.close();

    // With it: listed, offered, fetched, shown, and kept.
    requests.length = 0;
    const open = await startBucket(archive, true, requests);
    servers.push(open);
    context = await t.newContext();
    await useBucket(context, `http://127.0.0.1:${open.address().port}/tavelmor`);
    game = await t.open(context);
    await firstRun(game, 'en');
    await collectGift(game);
    assert.ok(requests.some((r) => r.startsWith('/tavelmor/?list-type=2')), 'the page lists the bucket');
    await downloadRowInView(game);
    await game.tap('downloadRow/button');
    s = await game.waitFor('set 16 downloaded and shown', (x) => !x.isActive('downloadingPanel') &&
      x.find('complectRows[15]') !== null && x, { timeout: 20000,
      hint: (x) => `downloadingPanel ${x.isActive('downloadingPanel')}, failed ${x.isActive('downloadingPanel/Card/failed')}` });
    assert.ok(requests.includes('/tavelmor/android/levels15'), 'the archive came from the bucket');
    assert.match(s.text('complectRows[15]/name'), /16$/);

    await game.reload();
    await mainScreen(game);
    const fetched = requests.filter((r) => r.endsWith('/android/levels15')).length;
    await game.tap('Content/Levels');
    await game.waitFor('set 16 still shown after the reload', (x) => x.scene.toUpperCase() === 'LEVELS' &&
      x.find('complectRows[15]') !== null);
    assert.equal(requests.filter((r) => r.endsWith('/android/levels15')).length, fetched, 'the stored archive is used');
  } finally {
    for (const server of servers) server.close();
  }
};
