// A word solved just before the page goes away is still solved after the
// reload: the save that follows the word reaches the browser's storage even
// when the player reloads at once, in the frame the word is seen solved.
'use strict';

const assert = require('assert/strict');
const { answersOf, firstRun, mainScreen, enterPuzzle, selectWord, spell, textOfCell } = require('./lib/flows');

module.exports.run = async (t) => {
  const game = await t.open(await t.newContext());
  await firstRun(game, 'en');
  await enterPuzzle(game);
  const word = await selectWord(game, answersOf(0, 0, 'en'));
  await game.tap('skipButton');
  await game.waitFor('the tutorial closed', (x) => !x.isActive('tutorial'));
  await spell(game, word, { stopWhenSolved: true });
  await game.reload();

  await mainScreen(game);
  await game.tap('Content/Play');
  const s = await game.waitFor('the puzzle screen', (x) => x.scene.toUpperCase() === 'GAME' && x.isActive('clickPanel') &&
    x.text('topPanelText') && x);
  const letters = word.run.map((j) => textOfCell(s.get(`crosswordCells[${j}]`))).join('');
  assert.equal(letters, word.answer, `${word.answer} is still in its cells`);
  for (const j of word.run)
    assert.equal(s.get(`crosswordCells[${j}]`).sprite, 'locked', `cell ${j} of ${word.answer} is still locked`);
};
