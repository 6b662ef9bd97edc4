// A first run in a fresh browser profile: the loading screen proposes the
// browser's language (German here) among the five, a tap on English brings
// the English agreement, accepting it the main screen on set 1, level 1, and
// the play button the puzzle screen of that level, whose tutorial starts when
// a word is selected.
'use strict';

const assert = require('assert/strict');
const { answersOf, texts, mainScreen, enterPuzzle, selectWord } = require('./lib/flows');

const LANGUAGES = ['en', 'ru', 'ua', 'de', 'es'];

module.exports.run = async (t) => {
  const game = await t.open(await t.newContext({ locale: 'de-DE' }));
  let s = await game.waitFor('the language proposal', (x) => x.isActive('LanguagePanel') && x);
  assert.equal(s.scene.toUpperCase(), 'MAIN');
  assert.equal(s.text('LanguagePanel/LanguageTitle'), 'Sprachen:', 'the proposal follows the browser language');
  assert.equal(s.text('LanguagePanel/LanguageText'), 'Deutsch');
  for (const lang of LANGUAGES) {
    const b = s.get(`LanguagePanel/Lang_${lang}`);
    assert.ok(b.activeInHierarchy && b.interactable, `Lang_${lang} is offered`);
    assert.equal(b.sprite, lang === 'de' ? 'languageSelected' : 'language', `Lang_${lang} marking`);
  }
  assert.ok(!s.isActive('PrivacyPolicyPanel'), 'no agreement before a language is chosen');

  await game.tap('LanguagePanel/Lang_en');
  s = await game.waitFor('the agreement', (x) => x.isActive('AcceptAgreement') && !x.isActive('LanguagePanel') && x);
  assert.equal(s.text('PrivacyTitle'), 'Welcome!');
  assert.equal(s.text('AcceptAgreement'), 'Accept');

  await game.tap('AcceptAgreement');
  s = await mainScreen(game);
  const en = texts('en');
  assert.equal(s.text('Content/Play'), en.play);
  assert.match(s.text('Content/LevelCaption'), /1 · (.+ · )?1\/12$/);

  await enterPuzzle(game);
  s = await game.scene();
  assert.equal(s.text('topPanelText'), '1');
  assert.ok(!s.isActive('tutorial'), 'the tutorial waits for a selected word');

  const word = await selectWord(game, answersOf(0, 0, 'en'));
  s = await game.waitFor('the tutorial', (x) => x.isActive('tutorialLetter') && x);
  assert.equal(s.text('tutorialMessage1/text'), en.tutorialStep1_1);
  const need = [...word.answer][word.run.indexOf(word.cursor)];
  assert.equal(s.text('tutorialLetter/Image/Text'), need, `the tutorial offers the letter of ${word.answer} at the cursor`);
};
