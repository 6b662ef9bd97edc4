// Turning the phone: the page's canvas follows the new size, and taps still
// land where the player sees things — a cell tapped in landscape selects its
// word, and the letter buttons tapped back in portrait fill it.
'use strict';

const assert = require('assert/strict');
const { answersOf, firstRun, enterPuzzle, selectWord, spell } = require('./lib/flows');

// Turns the page to `width` x `height` and checks the canvas took the size.
async function turn(game, width, height) {
  await game.page.setViewportSize({ width, height });
  await game.frames(5);
  const c = await game.call(() => {
    const canvas = document.getElementById('canvas');
    return { w: canvas.width, h: canvas.height, dpr: window.devicePixelRatio };
  });
  assert.deepEqual([c.w, c.h], [width * c.dpr, height * c.dpr],
    `at ${width} x ${height} the canvas has the page's size in device pixels`);
}

module.exports.run = async (t) => {
  const game = await t.open(await t.newContext());
  await firstRun(game, 'en');
  await enterPuzzle(game);

  await turn(game, 844, 390);
  const word = await selectWord(game, answersOf(0, 0, 'en'));
  await game.tap('skipButton');
  await game.waitFor('the tutorial closed', (x) => !x.isActive('tutorial'));

  await turn(game, 390, 844);
  await spell(game, word);
  const s = await game.scene();
  assert.ok(word.run.every((j) => s.get(`crosswordCells[${j}]`).sprite === 'locked'), `${word.answer} solved`);
};
