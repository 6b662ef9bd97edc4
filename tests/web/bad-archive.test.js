// A level archive that arrives broken never stops the page, and is not kept:
// with the first set's archive missing, cut short, not an archive at all or
// damaged inside, the game still runs through its first start to the main
// screen and into the puzzle screen without an error in the page; once the
// page is reloaded with the archive served whole, the level is there to play.
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { firstRun, collectGift, mainScreen, enterPuzzle, cells } = require('./lib/flows');

const CASES = [
  { name: 'missing', answer: () => ({ status: 404, body: 'not found' }) },
  { name: 'cut short', answer: (real) => ({ status: 200, body: real.subarray(0, real.length - 4096) }) },
  { name: 'not an archive', answer: () => ({ status: 200, body: Buffer.alloc(8192, 'x') }) },
  {
    name: 'damaged inside',
    answer: (real) => {
      const bytes = Buffer.from(real);
      for (let i = 2048; i < bytes.length - 8192; i += 97) bytes[i] ^= 0x5a;
      return { status: 200, body: bytes };
    },
  },
];

module.exports.run = async (t) => {
  const site = t.site;
  const real = fs.readFileSync(path.join(site, 'levels0'));
  for (const c of CASES) {
    const context = await t.newContext();
    await context.route('**/levels0', (route) => route.fulfill({ contentType: 'application/octet-stream', ...c.answer(real) }));
    const game = await t.open(context);
    await firstRun(game, 'en');
    await collectGift(game);
    await game.tap('Content/Play');
    const s = await game.waitFor(`${c.name}: the puzzle screen`, (x) => x.scene.toUpperCase() === 'GAME' && x);
    await game.frames(10);
    const later = await game.scene();
    assert.ok(later.frame > s.frame, `${c.name}: the game goes on running`);
    game.throwPageErrors();

    await context.unroute('**/levels0');
    await game.reload();
    await mainScreen(game);
    await enterPuzzle(game);
    assert.ok(cells(await game.scene()).size > 0, `${c.name}: after a reload with the whole archive the level has its cells`);
    await context.close();
  }
};
