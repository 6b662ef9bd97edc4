// The phone's back button (the browser's history back) is the game's back
// key: from the puzzle to the levels screen, from there to the main screen,
// and on the main screen it ends the game, whose page then offers to play
// again; playing again starts at the main screen with the coins kept.
'use strict';

const assert = require('assert/strict');
const { coins, firstRun, collectGift, enterPuzzle, mainScreen } = require('./lib/flows');
const { withTimeout } = require('./lib/game');

// A touch on the top edge of the screen, where nothing takes it: browsers
// let a page add a history entry only after a gesture.
const gesture = async (game) => game.tapClient(await game.toClient({ x: 540, y: 4 }));
const back = (game) => withTimeout(game.page.goBack({ timeout: 5000 }).catch(() => null), 10000, 'history back');

module.exports.run = async (t) => {
  const game = await t.open(await t.newContext());
  await firstRun(game, 'en');
  const money = await collectGift(game);
  await enterPuzzle(game);

  const steps = [
    { from: 'GAME', to: 'LEVELS' },
    { from: 'LEVELS', to: 'MAIN' },
  ];
  for (const { from, to } of steps) {
    await game.waitFor(`the ${from} scene`, (x) => x.scene.toUpperCase() === from);
    await gesture(game);
    await back(game);
    await game.waitFor(`back from ${from} to ${to}`, (x) => x.scene.toUpperCase() === to &&
      x.isActive(to === 'MAIN' ? 'Content/Play' : 'BackButton'), { timeout: 10000 });
  }

  await gesture(game);
  await back(game);
  const ended = await game.page.waitForSelector('#ended', { state: 'visible', timeout: 10000 }).then(() => true, () => false);
  assert.ok(ended, 'back on the main screen ends the game and the page says so');
  await withTimeout(game.page.click('#ended a', { timeout: 5000 }), 10000, 'play again');
  await game.waitReady();
  const s = await mainScreen(game);
  assert.equal(coins(s), money, 'the coins are kept');
};
