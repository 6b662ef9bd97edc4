// The game's own autoplay, run in the page: it plays the first levels of set 0
// through the screens as a player would, checking that every level ends
// solved and that the coins match its ledger, and reports one line on the
// console when it is done.
'use strict';

const assert = require('assert/strict');
const { sleep } = require('./lib/game');

const LEVELS = 3;
const LIMIT = 90000;

module.exports.run = async (t) => {
  const game = await t.open(await t.newContext(), `&autoplay=${LEVELS}&autoplay-language=en`);
  const end = Date.now() + LIMIT;
  let verdict;
  while (!(verdict = game.console.find((l) => /^\w+: autoplay: /.test(l)))) {
    game.throwPageErrors();
    if (Date.now() > end) throw new Error(`the autoplay said nothing within ${LIMIT / 1000} s`);
    await sleep(250);
  }
  assert.equal(verdict.replace(/^\w+: /, ''), `autoplay: ${LEVELS} levels played, every check held`);
};
