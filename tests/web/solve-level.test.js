// The first level of set 0 solved by taps, as a new player does it: the
// tutorial's letter placed and taken back, the tutorial closed, every English
// answer spelled with the letter buttons, the level panel, and 40 coins for
// the level on the way to level 2. Leaves its browser profile open for the
// reload test.
'use strict';

const assert = require('assert/strict');
const { answersOf, texts, coins, firstRun, collectGift, enterPuzzle, selectWord, spell, solveRemaining,
  textOfCell } = require('./lib/flows');

// From a fresh profile to level 2 of set 0; returns the coins shown there.
async function solveFirstLevel(game) {
  const en = texts('en');
  const answers = answersOf(0, 0, 'en');
  await firstRun(game, 'en');
  const start = await collectGift(game);
  await enterPuzzle(game);

  // The tutorial: place its letter, take it back, close it.
  const word = await selectWord(game, answers);
  const cell = `crosswordCells[${word.cursor}]`;
  const need = [...word.answer][word.run.indexOf(word.cursor)];
  await game.tap('tutorialLetter');
  let s = await game.waitFor(`the tutorial's letter in ${cell}`, (x) => textOfCell(x.get(cell)) === need && x);
  assert.equal(s.text('tutorialMessage1/text'), en.tutorialStep1_2);
  await game.tap('tutorialClearButton');
  s = await game.waitFor(`${cell} empty again`, (x) => textOfCell(x.get(cell)) === '' && x);
  assert.equal(s.text('tutorialMessage1/text'), en.tutorialStep1_3);
  await game.tap('skipButton');
  await game.waitFor('the tutorial closed', (x) => !x.isActive('tutorial'));

  await spell(game, word);
  await solveRemaining(game, answers.filter((a) => a !== word.answer));
  s = await game.scene();
  assert.equal(coins(s), start, 'no coins before the level panel is left');
  await game.tap('nextLevelButton');
  s = await game.waitFor('level 2', (x) => x.scene.toUpperCase() === 'GAME' && x.text('topPanelText') === '2' && x,
    { timeout: 20000 });
  assert.equal(coins(s), start + 40, 'the level pays 40 coins');
  return coins(s);
}

module.exports.solveFirstLevel = solveFirstLevel;

module.exports.run = async (t) => {
  const context = await t.newContext();
  const game = await t.open(context);
  const coinsNow = await solveFirstLevel(game);
  t.keep(context);
  t.shared.solved = { context, game, coins: coinsNow };
};
