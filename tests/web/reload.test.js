// A reload of the page keeps what the player had: after the first level was
// solved (the previous test's profile, or a new one solved here), the reloaded
// page goes straight to the main screen with the same coins, level 2 current,
// no second gift on the same day, and play opens level 2.
'use strict';

const assert = require('assert/strict');
const { coins, mainScreen } = require('./lib/flows');
const { solveFirstLevel } = require('./solve-level.test');

module.exports.run = async (t) => {
  let solved = t.shared.solved;
  delete t.shared.solved;
  if (solved) {
    t.adopt(solved.context, solved.game);
  } else {
    const context = await t.newContext();
    const game = await t.open(context);
    solved = { context, game, coins: await solveFirstLevel(game) };
  }
  const { game } = solved;
  await game.reload();
  let s = await mainScreen(game);
  assert.ok(!s.isActive('LanguagePanel') && !s.isActive('PrivacyPolicyPanel'), 'language and agreement are kept');
  assert.equal(coins(s), solved.coins, 'the coins are kept');
  assert.match(s.text('Content/LevelCaption'), /1 · (.+ · )?2\/12$/, 'level 2 is current');
  assert.ok(!s.isActive('DailyRegardPanel'), 'the gift collected today is not offered again');

  await game.tap('Content/Play');
  s = await game.waitFor('the puzzle screen', (x) => x.scene.toUpperCase() === 'GAME' && x.isActive('clickPanel') &&
    x.text('topPanelText') && x);
  assert.equal(s.text('topPanelText'), '2');
  assert.equal(coins(s), solved.coins);
};
