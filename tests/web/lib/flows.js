// Ways through the game that several browser tests share: the first run up to
// the main screen, the daily gift, the way into the puzzle, and solving a level
// by taps with its answers read from the shipped content.
'use strict';

const fs = require('fs');
const path = require('path');
const { describe } = require('./dump');

const ROOT = path.resolve(__dirname, '../../..');
const COLS = 14;
const ROWS = 10;

// The answers of one level in one language, upper case, spaces removed (as
// the cells hold them).
function answersOf(set, level, lang) {
  const json = JSON.parse(fs.readFileSync(path.join(ROOT, `content/levels/set${set}.json`), 'utf8'));
  return json.levels[level].answers[lang].map((a) => (typeof a === 'string' ? a : a.word))
    .map((w) => w.replace(/ /g, '').toUpperCase());
}

// The interface texts of a language by key.
function texts(lang) {
  const json = JSON.parse(fs.readFileSync(path.join(ROOT, `content/localization/${lang}.json`), 'utf8'));
  const out = {};
  json.items.keys.forEach((k, i) => { out[k] = json.items.values[i]; });
  return out;
}

const coins = (scene) => Number(scene.text('Money'));

// From an empty browser profile: the language proposal, a tap on `lang`'s
// button, the agreement, up to the main screen.
async function firstRun(game, lang = 'en') {
  await game.waitForNode('LanguagePanel', { anyState: true });
  await game.tap(`LanguagePanel/Lang_${lang}`);
  await game.tap('AcceptAgreement');
  await mainScreen(game);
}

// Waits for the main screen once start-up has finished: the caption of the
// current level is filled in then, in the same frame as the daily gift offer.
function mainScreen(game) {
  return game.waitFor('the main screen with its level caption', (x) => x.isActive('Content/Play') &&
    x.text('Content/LevelCaption') && x, { timeout: 20000 });
}

// Collects the daily gift when the main screen offers it; returns the coins after.
async function collectGift(game) {
  let s = await game.scene();
  if (s.isActive('DailyRegardPanel')) {
    const before = coins(s);
    const gift = Number(s.text('DailyRegardPanel/Card/Amount/Regard'));
    await game.tap('GetGift');
    s = await game.waitFor('the gift collected', (x) => !x.isActive('DailyRegardPanel') && coins(x) === before + gift && x,
      { hint: (x) => `DailyRegardPanel ${x.isActive('DailyRegardPanel')}, coins ${x.text('Money')}, expected ${before} + ${gift}` });
  }
  return coins(s);
}

// Main screen to the puzzle screen through the play button.
async function enterPuzzle(game) {
  await collectGift(game);
  await game.tap('Content/Play');
  await game.waitFor('the puzzle screen', (s) => s.scene.toUpperCase() === 'GAME' && s.isActive('gameElements') &&
    s.isActive('clickPanel') && s.text('topPanelText'), { hint: (s) => `clickPanel ${describe(s.find('clickPanel'))}` });
}

// The board's cells that are shown, by board position.
function cells(scene) {
  const out = new Map();
  for (const n of scene.nodes) {
    const m = /^crosswordCells\[(\d+)\]$/.exec(n.name);
    if (m && n.activeInHierarchy) out.set(Number(m[1]), n);
  }
  return out;
}

// The board positions of the word through `k` across (dr 0, dc 1) or down.
function runThrough(shown, k, dr, dc) {
  const r0 = Math.floor(k / COLS), c0 = k % COLS;
  const inside = (r, c) => r >= 0 && r < ROWS && c >= 0 && c < COLS && shown.has(r * COLS + c);
  let r = r0, c = c0;
  while (inside(r - dr, c - dc)) { r -= dr; c -= dc; }
  const run = [];
  for (; inside(r, c); r += dr, c += dc) run.push(r * COLS + c);
  return run;
}

// The selected word: its cells in reading order and which of `answers` it is,
// found from the cursor cell ("active"), the highlighted cells ("now") and the
// letters of the locked cells along the line.
function selectedWord(scene, answers) {
  const shown = cells(scene);
  const cursor = [...shown].filter(([, n]) => n.sprite === 'active').map(([k]) => k);
  if (cursor.length !== 1) throw new Error(`expected one cursor cell, found ${cursor.length}`);
  const k = cursor[0];
  const now = [...shown].filter(([, n]) => n.sprite === 'now').map(([j]) => j);
  const dirs = [];
  if (!now.length || now.some((j) => Math.floor(j / COLS) === Math.floor(k / COLS))) dirs.push([0, 1]);
  if (!now.length || now.some((j) => j % COLS === k % COLS)) dirs.push([1, 0]);
  for (const [dr, dc] of dirs) {
    const run = runThrough(shown, k, dr, dc);
    if (!now.every((j) => run.includes(j))) continue;
    const fits = (w) => [...w].length === run.length && run.every((j, i) => {
      const n = shown.get(j);
      return n.sprite !== 'locked' || textOfCell(n) === [...w][i];
    });
    const answer = answers.find(fits);
    if (answer) return { run, answer, cursor: k };
  }
  throw new Error(`no answer of ${answers.join(', ')} fits the selected cells around ${k} ` +
                  `(highlighted ${now.join(', ') || 'none'})`);
}

function textOfCell(node) {
  if (node.text !== undefined && node.text !== '') return node.text;
  for (const c of node.children || []) if (c.text) return c.text;
  return '';
}

// The free letter button showing `letter` (buttons taken away shrink to nothing).
function letterButton(scene, letter) {
  const panel = scene.get('cellPanel');
  return scene.activeBelow(panel, /^letters\[\d+\]$/).find((b) => {
    const image = (b.children || []).find((c) => c.name === 'Image');
    return b.interactable !== false && b.rect.w > 1 && (!image || image.sprite !== 'buttonBlue') &&
      scene.text(b.path) === letter;
  });
}

// The letter buttons as a failure message shows them: "A B C- ..." (- not free).
function buttonsSeen(scene) {
  const panel = scene.find('cellPanel');
  if (!panel || !panel.activeInHierarchy) return 'no letter buttons shown';
  return 'buttons ' + scene.activeBelow(panel, /^letters\[\d+\]$/)
    .map((b) => `${scene.text(b.path)}${b.interactable !== false && b.rect.w > 1 ? '' : '-'}`).join(' ');
}

// Selects an unsolved word by tapping its first empty cell; returns the word.
async function selectWord(game, answers) {
  const s = await game.scene();
  const empty = [...cells(s)].filter(([, n]) => n.sprite === 'open' && textOfCell(n) === '');
  if (!empty.length) throw new Error('no empty cell left to select');
  await game.tap(empty[0][1].path);
  await game.waitFor('a selected word', (x) => x.isActive('cellPanel') &&
    [...cells(x).values()].some((n) => n.sprite === 'active'), { hint: (x) => describe(x.find('cellPanel')) });
  // The letter buttons are labelled for the word one game frame later (the
  // game may run at half the display's rate): until then they still show the
  // last word's letters.
  await game.frames(4);
  return selectedWord(await game.scene(), answers);
}

// Spells the selected word with the letter buttons, one tap per empty cell at
// the cursor, and waits until its solved animation is over (or, with
// stopWhenSolved, only until the word is seen solved).
async function spell(game, word, { stopWhenSolved = false } = {}) {
  const letters = [...word.answer];
  for (let taps = 0; taps <= letters.length; ++taps) {
    const s = await game.scene();
    if (s.isActive('finishPanel')) break;
    // Every cell filled: the word is being checked.
    if (word.run.every((j) => textOfCell(s.get(`crosswordCells[${j}]`)) !== '')) break;
    const cursor = [...cells(s)].find(([, n]) => n.sprite === 'active');
    if (!cursor) throw new Error(`no cursor while spelling ${word.answer}`);
    const i = word.run.indexOf(cursor[0]);
    if (i < 0) throw new Error(`the cursor ${cursor[0]} left the word ${word.answer} (${word.run.join(',')})`);
    // The buttons are labelled for a new word a frame after it is selected.
    const button = await game.waitFor(`a free letter button "${letters[i]}" for ${word.answer}`,
      (x) => letterButton(x, letters[i]), { hint: (x) => buttonsSeen(x) });
    await game.tap(button.path);
    await game.waitFor(`"${letters[i]}" in cell ${cursor[0]}`, (x) => x.isActive('finishPanel') ||
      textOfCell(x.get(`crosswordCells[${cursor[0]}]`)) === letters[i],
    { hint: (x) => describe(x.find(`crosswordCells[${cursor[0]}]`)) });
  }
  await game.waitFor(`"${word.answer}" solved`, (x) => x.isActive('finishPanel') || x.isActive('finishLevelPanel') ||
    word.run.every((j) => x.get(`crosswordCells[${j}]`).sprite === 'locked'),
  { hint: (x) => word.run.map((j) => describe(x.find(`crosswordCells[${j}]`))).join(' / ') });
  if (stopWhenSolved) return;
  await game.waitFor('the solved animation to end', (x) => !x.isActive('finishPanel') &&
    (x.isActive('clickPanel') || x.isActive('finishLevelPanel')), { timeout: 10000 });
}

// Solves every word that is left, in board order of their first empty cell.
async function solveRemaining(game, answers) {
  const left = [...answers];
  while (!(await game.scene()).isActive('finishLevelPanel')) {
    const word = await selectWord(game, left);
    await spell(game, word);
    left.splice(left.indexOf(word.answer), 1);
    if (!left.length) break;
  }
  await game.waitForNode('finishLevelPanel', { anyState: true });
}

module.exports = { answersOf, texts, coins, firstRun, mainScreen, collectGift, enterPuzzle, cells, selectedWord, textOfCell,
  letterButton, selectWord, spell, solveRemaining };
