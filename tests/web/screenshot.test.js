// The puzzle screen at a phone's size (390 x 844 CSS pixels) looks as it
// should: level 1 of set 1 with its first word selected and the tutorial
// closed, compared with expected/puzzle-390x844.png within a tolerance that
// lets font smoothing differ but not a blank, shifted or half-drawn page.
// The buttons the first level takes away hold random letters; they shrink to
// nothing and so do not disturb the comparison. Direct checks besides: the
// page is laid out at the phone's size, it is not one colour, and the letter
// buttons are on screen with something drawn on each.
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const png = require('./lib/png');
const { answersOf, firstRun, enterPuzzle, selectWord, textOfCell } = require('./lib/flows');
const { sleep } = require('./lib/game');

const WIDTH = 390, HEIGHT = 844;
const MAX_DIFFERING = 0.02;   // share of pixels more than 64 apart on a channel
const MAX_MEAN = 6;           // mean channel difference

// A canvas rectangle in CSS pixels of the page.
async function toPage(game, r) {
  const a = await game.toClient({ x: r.x, y: r.y });
  const b = await game.toClient({ x: r.x + r.w, y: r.y + r.h });
  return { x: a.x, y: a.y, w: b.x - a.x, h: b.y - a.y };
}

module.exports.run = async (t) => {
  const game = await t.open(await t.newContext());
  const layout = await game.call(() => ({ width: window.innerWidth, height: window.innerHeight }));
  assert.deepEqual(layout, { width: WIDTH, height: HEIGHT }, 'the page is laid out at the phone\'s size');

  await firstRun(game, 'en');
  await enterPuzzle(game);
  const word = await selectWord(game, answersOf(0, 0, 'en'));
  await game.tap('skipButton');
  await game.waitFor('the tutorial closed', (x) => !x.isActive('tutorial') && x.isActive('cellPanel'));
  await sleep(1500);   // button and cell animations settle
  await game.frames(3);

  const s = await game.scene();
  const buttons = s.activeBelow(s.get('cellPanel'), /^letters\[\d+\]$/);
  // The buttons the level takes away shrink to nothing; any caught on the way
  // are left out of the comparison.
  const full = Math.max(...buttons.map((b) => b.rect.w));
  const shown = buttons.filter((b) => b.rect.w >= full * 0.95);
  const masks = [];
  for (const b of buttons.filter((x) => x.rect.w < full * 0.95 && x.rect.w > 0)) masks.push(await toPage(game, b.rect));
  const panel = await toPage(game, s.get('cellPanel').rect);
  const shot = png.decode(await game.page.screenshot({ scale: 'css', timeout: 10000 }));
  assert.equal(`${shot.width}x${shot.height}`, `${WIDTH}x${HEIGHT}`);

  const whole = png.colours(shot);
  assert.ok(whole.distinct >= 64 && whole.topShare < 0.9,
    `the page is drawn (${whole.distinct} colours, the commonest covers ${(whole.topShare * 100).toFixed(1)} %)`);
  assert.ok(panel.y >= 0 && panel.y + panel.h <= HEIGHT + 1 && panel.x >= -1 && panel.x + panel.w <= WIDTH + 1,
    `the letter buttons are on screen (${JSON.stringify(panel)})`);
  const region = png.colours(shot, panel);
  assert.ok(region.distinct >= 16 && region.topShare < 0.95,
    `the letter buttons' region is drawn (${region.distinct} colours)`);
  // The first level keeps only the letters the word still needs.
  const empty = word.run.filter((j) => textOfCell(s.get(`crosswordCells[${j}]`)) === '').length;
  assert.equal(shown.length, empty, `one letter button for each empty cell of ${word.answer}`);
  // The middle of a button holds its letter: not all one colour there.
  for (const b of shown) {
    const r = await toPage(game, b.rect);
    const c = png.colours(shot, { x: r.x + r.w * 0.2, y: r.y + r.h * 0.2, w: r.w * 0.6, h: r.h * 0.6 });
    assert.ok(c.distinct >= 4 && c.topShare < 0.9,
      `${b.name} shows its letter (${c.distinct} colours, the commonest ${(c.topShare * 100).toFixed(0)} %)`);
  }

  const file = path.join(t.expectedDir, `puzzle-${WIDTH}x${HEIGHT}.png`);
  if (t.update) {
    fs.mkdirSync(t.expectedDir, { recursive: true });
    fs.writeFileSync(file, png.write(shot));
    return;
  }
  assert.ok(fs.existsSync(file), `no reference picture ${file} (make it with --update-expected)`);
  const expected = png.read(file);
  const d = png.compare(shot, expected, { masks });
  if (d.sizeMismatch || d.differing > MAX_DIFFERING || d.mean > MAX_MEAN) {
    fs.mkdirSync(t.artifactsDir, { recursive: true });
    fs.writeFileSync(path.join(t.artifactsDir, 'puzzle-actual.png'), png.write(shot));
    fs.writeFileSync(path.join(t.artifactsDir, 'puzzle-diff.png'), png.diffPicture(shot, expected));
    assert.fail(`the puzzle screen differs from ${path.basename(file)}: ${(d.differing * 100).toFixed(2)} % of pixels, ` +
      `mean ${d.mean.toFixed(1)} (limits ${MAX_DIFFERING * 100} %, ${MAX_MEAN}); see puzzle-actual.png and puzzle-diff.png`);
  }
};
