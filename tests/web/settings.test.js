// The settings on the page: the sound switched off, the music switched on
// (it then plays in German, whose sound is on) and the language changed to
// German from the settings panel are all still so after a reload, and the
// German main screen has its own coins (a new save) while the English ones
// are kept for when the player switches back.
'use strict';

const assert = require('assert/strict');
const { coins, firstRun, collectGift, mainScreen } = require('./lib/flows');

async function openSettings(game) {
  await game.tap('SettingsButton');
  return game.waitForNode('SettingsPanel/Card/AudioButton');
}

module.exports.run = async (t) => {
  const game = await t.open(await t.newContext());
  await firstRun(game, 'en');
  const english = await collectGift(game);

  await openSettings(game);
  await game.tap('SettingsPanel/Card/AudioButton');
  await game.waitFor('the sound switched off', (x) => x.get('SettingsPanel/Card/AudioButton').sprite === 'switch_off');
  await game.tap('SettingsPanel/Card/MusicButton');
  await game.waitFor('the music switched on', (x) => x.get('SettingsPanel/Card/MusicButton').sprite === 'toggle_on');
  await game.tap('SettingsPanel/Card/Lang_de');
  let s = await game.waitFor('the German main screen', (x) => x.isActive('Content/Play') &&
    x.text('Content/Play') === 'Spielen' && x.text('Content/LevelCaption') && x, { timeout: 20000 });
  const german = coins(s);

  await game.reload();
  s = await mainScreen(game);
  assert.equal(s.text('Content/Play'), 'Spielen', 'German is kept');
  assert.equal(coins(s), german, 'the German coins are kept');
  await openSettings(game);
  s = await game.scene();
  assert.equal(s.get('SettingsPanel/Card/Lang_de').sprite, 'languageSelected');
  assert.equal(s.get('SettingsPanel/Card/AudioButton').sprite, 'switch_on', 'German has its own sound switch, still on');
  assert.equal(s.get('SettingsPanel/Card/MusicButton').sprite, 'toggle_on', 'the music switch is the device\'s, kept');

  await game.tap('SettingsPanel/Card/Lang_en');
  s = await game.waitFor('the English main screen', (x) => x.isActive('Content/Play') && x.text('Content/Play') === 'Play' &&
    x.text('Content/LevelCaption') && x, { timeout: 20000 });
  assert.equal(coins(s), english, 'the English coins are kept');
  await openSettings(game);
  s = await game.scene();
  assert.equal(s.get('SettingsPanel/Card/AudioButton').sprite, 'switch_off', 'the English sound is still off');
};
