// The page on a tablet held upright and in a landscape window: the canvas
// fills the page without bars, the puzzle is laid out for the shape (the
// picture above the board on the tablet, beside it in the window, the letter
// buttons under the board and on the page), every letter button takes taps
// on at least 48 CSS pixels, and a word is played by taps at those places.
'use strict';

const assert = require('assert/strict');
const { answersOf, firstRun, enterPuzzle, selectWord, spell } = require('./lib/flows');

const SIZES = [
  { name: 'tablet', viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    sideways: false },
  { name: 'landscape window', viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, isMobile: false,
    hasTouch: false, sideways: true },
];

module.exports.run = async (t) => {
  for (const size of SIZES) {
    const { name, sideways, ...options } = size;
    const game = await t.open(await t.newContext(options));
    game.useMouse = !options.hasTouch;
    await firstRun(game, 'en');
    await enterPuzzle(game);

    const bars = await game.call(() => ({ x: Module._crossword_test_canvas_offset_x(),
      y: Module._crossword_test_canvas_offset_y() }));
    assert.ok(Math.abs(bars.x) < 0.5 && Math.abs(bars.y) < 0.5, `${name}: no bars around the canvas (${bars.x}, ${bars.y})`);

    const word = await selectWord(game, answersOf(0, 0, 'en'));
    await game.tap('skipButton');
    await game.waitFor(`${name}: the tutorial closed`, (x) => !x.isActive('tutorial') && x.isActive('cellPanel'));
    const s = await game.scene();
    const picture = s.get('picture').rect, board = s.get('board').rect, strip = s.get('cellPanel').rect;
    if (sideways)
      assert.ok(picture.x + picture.w <= board.x, `${name}: the picture is beside the board`);
    else
      assert.ok(picture.y + picture.h <= board.y, `${name}: the picture is above the board`);
    assert.ok(strip.y >= board.y + board.h - 1 && (!sideways || strip.x >= board.x - 1),
      `${name}: the letters are under the board`);
    for (const b of s.activeBelow(s.get('cellPanel'), /^letters\[\d+\]$/).filter((x) => x.rect.w > 1)) {
      const a = await game.toClient({ x: b.rect.x, y: b.rect.y });
      const c = await game.toClient({ x: b.rect.x + b.rect.w, y: b.rect.y + b.rect.h });
      assert.ok(c.x - a.x >= 47.5 && c.y - a.y >= 47.5, `${name}: ${b.name} takes taps on ${c.x - a.x} x ${c.y - a.y} px`);
      assert.ok(a.x >= 0 && a.y >= 0 && c.x <= options.viewport.width + 1 && c.y <= options.viewport.height + 1,
        `${name}: ${b.name} is on the page`);
    }
    await spell(game, word);
    const after = await game.scene();
    assert.ok(word.run.every((j) => after.get(`crosswordCells[${j}]`).sprite === 'locked'), `${name}: ${word.answer} solved`);
  }
};
