// Two fingers on the enlarged picture of the puzzle screen, sent as real
// multi-touch events: spreading them zooms the picture in, and the zoom stays
// after the fingers are lifted; closing them again zooms it back out.
'use strict';

const assert = require('assert/strict');
const { firstRun, enterPuzzle } = require('./lib/flows');
const { centre } = require('./lib/dump');

module.exports.run = async (t) => {
  const game = await t.open(await t.newContext());
  await firstRun(game, 'en');
  await enterPuzzle(game);
  await game.tap('picture');
  const start = await game.waitForNode('scaleImageView', { anyState: true });
  await game.frames(5);
  const before = (await game.scene()).get('scaleImageView').rect;
  assert.ok(before.w > 0 && before.h > 0, 'the enlarged picture has a size');
  const mid = await game.toClient(centre(start));

  // Spread: 40 px apart on each side to 140 px.
  await game.pinch(mid, 40, 140, 12);
  await game.frames(5);
  const spread = (await game.scene()).get('scaleImageView').rect;
  assert.ok(spread.w > before.w * 1.2 && spread.h > before.h * 1.2,
    `spreading two fingers zooms in: ${before.w}x${before.h} -> ${spread.w}x${spread.h}`);
  assert.ok(Math.abs(spread.w / before.w - spread.h / before.h) < 0.01, 'width and height grow together');

  // Close: the picture gets smaller again.
  await game.pinch(mid, 140, 40, 8);
  await game.frames(5);
  const closed = (await game.scene()).get('scaleImageView').rect;
  assert.ok(closed.w < spread.w * 0.95, `closing the fingers zooms out: ${spread.w} -> ${closed.w}`);
};
