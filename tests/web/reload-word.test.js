// A word solved just before the page goes away is still solved when the game
// is opened again: the save that follows the word reaches the browser's
// storage even when the player reloads, or closes the tab, at once — in the
// frame the word is seen solved.
'use strict';

const assert = require('assert/strict');
const { answersOf, firstRun, mainScreen, enterPuzzle, selectWord, spell, textOfCell } = require('./lib/flows');

const CASES = [
  { name: 'reload', leave: async (t, context, game) => { await game.reload(); return game; } },
  {
    name: 'tab closed',
    leave: async (t, context, game) => {
      await game.page.close({ runBeforeUnload: true });
      return t.open(context);
    },
  },
];

module.exports.run = async (t) => {
  for (const c of CASES) {
    const context = await t.newContext();
    let game = await t.open(context);
    await firstRun(game, 'en');
    await enterPuzzle(game);
    const word = await selectWord(game, answersOf(0, 0, 'en'));
    await game.tap('skipButton');
    await game.waitFor('the tutorial closed', (x) => !x.isActive('tutorial'));
    await spell(game, word, { stopWhenSolved: true });
    game = await c.leave(t, context, game);

    await mainScreen(game);
    await game.tap('Content/Play');
    const s = await game.waitFor(`${c.name}: the puzzle screen`, (x) => x.scene.toUpperCase() === 'GAME' &&
      x.isActive('clickPanel') && x.text('topPanelText') && x);
    const letters = word.run.map((j) => textOfCell(s.get(`crosswordCells[${j}]`))).join('');
    assert.equal(letters, word.answer, `${c.name}: ${word.answer} is still in its cells`);
    for (const j of word.run)
      assert.equal(s.get(`crosswordCells[${j}]`).sprite, 'locked', `${c.name}: cell ${j} of ${word.answer} is still locked`);
    await context.close();
  }
};
