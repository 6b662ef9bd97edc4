// The page on a desktop: a wide window without touch, the mouse for buttons
// and cells and the keyboard for letters. Typed letters (lower case) fill the
// selected word and end the first tutorial as a letter tap does, Backspace
// takes back the letter typed last, and Escape is the back key, which leaves
// the puzzle for the levels screen.
'use strict';

const assert = require('assert/strict');
const { answersOf, firstRun, enterPuzzle, selectWord, textOfCell } = require('./lib/flows');

// The letters still missing from the selected word, in the order the cursor takes them.
function missing(scene, word) {
  const letters = [...word.answer];
  return word.run.map((j, i) => (textOfCell(scene.get(`crosswordCells[${j}]`)) === '' ? letters[i] : ''))
    .join('');
}

module.exports.run = async (t) => {
  const game = await t.open(await t.newContext({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1,
    isMobile: false, hasTouch: false }));
  game.useMouse = true;
  const answers = answersOf(0, 0, 'en');
  await firstRun(game, 'en');
  await enterPuzzle(game);

  // First word: typed whole; its first letter also closes the tutorial.
  const first = await selectWord(game, answers);
  await game.waitFor('the tutorial', (x) => x.isActive('tutorial'));
  await game.type(missing(await game.scene(), first).toLowerCase());
  let s = await game.waitFor(`"${first.answer}" solved`, (x) => first.run.every((j) =>
    x.get(`crosswordCells[${j}]`).sprite === 'locked') && x);
  assert.ok(!s.isActive('tutorial'), 'a typed letter ends the tutorial');
  await game.waitFor('the solved animation to end', (x) => !x.isActive('finishPanel') && x.isActive('clickPanel'),
    { timeout: 10000 });

  // Second word: a letter typed and taken back with Backspace, then the word.
  const second = await selectWord(game, answers.filter((a) => a !== first.answer));
  const cell = `crosswordCells[${second.cursor}]`;
  const rest = missing(await game.scene(), second);
  await game.type(rest[0].toLowerCase());
  await game.waitFor(`"${rest[0]}" typed into ${cell}`, (x) => textOfCell(x.get(cell)) === rest[0]);
  await game.press('Backspace');
  await game.waitFor(`${cell} empty after Backspace`, (x) => textOfCell(x.get(cell)) === '' &&
    x.get(cell).sprite === 'active');
  await game.type(rest.toLowerCase());
  await game.waitFor(`"${second.answer}" solved`, (x) => second.run.every((j) =>
    x.get(`crosswordCells[${j}]`).sprite === 'locked'));
  await game.waitFor('the solved animation to end', (x) => !x.isActive('finishPanel') && x.isActive('clickPanel'),
    { timeout: 10000 });

  await game.press('Escape');
  await game.waitFor('the levels screen', (x) => x.scene.toUpperCase() === 'LEVELS', { timeout: 10000 });
};
