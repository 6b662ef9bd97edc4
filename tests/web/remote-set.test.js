// A set from the bucket, through the browser's fetch: the page's settings name
// a bucket that may be read without keys, its listing announces set 16 for
// English, the levels screen offers the download, and the archive is fetched,
// stored and shown as a new row; after a reload the set is still there
// without asking the bucket for it again. The bucket is played by request
// routing; its set is the downloadable fixture set the dev build makes.
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { firstRun, collectGift, mainScreen } = require('./lib/flows');
const { centre } = require('./lib/dump');

const ROOT = path.resolve(__dirname, '../..');
const ARCHIVE = path.join(ROOT, 'build/dev/fixtures/remote/levels15');
const BUCKET = 'http://bucket.test/tavelmor';
const LISTING = '<?xml version="1.0" encoding="UTF-8"?><ListBucketResult><Name>tavelmor</Name>' +
  '<IsTruncated>false</IsTruncated><Contents><Key>android/levels15</Key></Contents>' +
  '<Contents><Key>levels_en15</Key></Contents></ListBucketResult>';

// The bucket: the listing and the archive; every request is noted.
async function serveBucket(context, archive, requests) {
  await context.route('**/settings.json', (route) => route.fulfill({
    status: 200, contentType: 'application/json',
    body: JSON.stringify({ bucket: { endpoint: BUCKET, name: 'tavelmor' } }),
  }));
  await context.route(`${BUCKET}/**`, (route) => {
    const u = new URL(route.request().url());
    requests.push(u.pathname + u.search);
    if (u.searchParams.get('list-type') === '2')
      return route.fulfill({ status: 200, contentType: 'application/xml', body: LISTING });
    if (u.pathname === '/tavelmor/android/levels15')
      return route.fulfill({ status: 200, contentType: 'application/octet-stream', body: archive });
    return route.fulfill({ status: 404, body: 'no such key' });
  });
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
  const requests = [];
  const context = await t.newContext();
  await serveBucket(context, fs.readFileSync(ARCHIVE), requests);
  const game = await t.open(context);
  await firstRun(game, 'en');
  await collectGift(game);
  assert.ok(requests.some((r) => r.startsWith('/tavelmor/?list-type=2')), 'the page lists the bucket');

  await downloadRowInView(game);
  await game.tap('downloadRow/button');
  await game.waitFor('set 16 downloaded and shown', (x) => !x.isActive('downloadingPanel') &&
    x.find('complectRows[15]') !== null, { timeout: 20000,
    hint: (x) => `downloadingPanel ${x.isActive('downloadingPanel')}, failed ${x.isActive('downloadingPanel/Card/failed')}` });
  assert.ok(requests.includes('/tavelmor/android/levels15'), 'the archive came from the bucket');
  const s = await game.scene();
  assert.match(s.text('complectRows[15]/name'), /16$/);

  await game.reload();
  await mainScreen(game);
  const before = requests.filter((r) => r.endsWith('/android/levels15')).length;
  await game.tap('Content/Levels');
  await game.waitFor('set 16 still shown after the reload', (x) => x.scene.toUpperCase() === 'LEVELS' &&
    x.find('complectRows[15]') !== null);
  assert.equal(requests.filter((r) => r.endsWith('/android/levels15')).length, before, 'the stored archive is used');
};
