// A child's first minute in the browser: the intro plays and the home map
// appears; a touch on the earth world's button flies in, a touch on a pin opens
// its pop-up and its voice-over starts; Escape (the back key) closes the pop-up,
// and so does the back gesture; the back button returns to the home.
'use strict';
const assert = require('node:assert');
const path = require('node:path');
const { run, nativePoints, nativeScreenshot, shots } = require('./browser_session');

// The home map's picture differs from the native one only by its moving
// clouds and birds and by the GPU's smoothing; the intro is far from it.
const kSamePicture = 4;

run(async (session) => {
  const [earthButton, sunPin, backButton] = nativePoints(
    'wait 12\necho-point Button_earth/Touch\ntap-object Button_earth/Touch\nwait 8\necho-point earth_sun\n' +
    'echo-point BackToHomeButton');
  const home = path.join(shots, 'native-home.png');
  nativeScreenshot('wait 12', home);

  await session.waitLog('Corvane Libraries loaded', 60);
  await session.waitLog('Loading Scene', 30);  // the intro
  await session.wait(2);
  const intro = await session.differenceFrom(home);
  console.log('intro picture difference ' + intro.toFixed(1));
  assert.ok(intro > kSamePicture, 'the intro, not yet the home map');
  await session.waitLog('Loading Scene', 30);  // the home
  let difference = 255;
  for (let tries = 0; tries < 40 && difference > kSamePicture; ++tries) {
    await session.wait(0.5);
    difference = await session.differenceFrom(home);
  }
  console.log('home picture difference ' + difference.toFixed(1));
  assert.ok(difference <= kSamePicture, 'the home map never appeared (difference ' + difference.toFixed(1) + ')');
  await session.screenshot(path.join(shots, 'home.png'));

  await session.tap(earthButton);
  await session.waitLog('touched World button!', 10);
  await session.waitLog('Loading Scene: earth transitionIsDone', 30);
  await session.waitLog('allowing to start!!', 30);
  await session.wait(3);
  await session.screenshot(path.join(shots, 'earth.png'));

  await session.tap(sunPin);
  await session.waitLog('WorldView Touched Pin opening Pin: earth_sun', 10);
  await session.waitLog('VoiceOverStarted', 10);
  await session.wait(1.5);
  await session.screenshot(path.join(shots, 'popup-en.png'));

  await session.press('Escape');
  await session.waitLog('On Pop Up Close received on WorldView', 10);
  await session.wait(1.5);
  // Android's back gesture reaches the page as a step back in its history.
  await session.tap(sunPin);
  await session.waitLog('WorldView Touched Pin opening Pin: earth_sun', 10);
  await session.wait(1);
  await session.page.evaluate(() => history.back());
  await session.waitLog('On Pop Up Close received on WorldView', 10);
  await session.wait(1.5);
  await session.tap(backButton);
  await session.waitLog('On transitionDone! Loading Scene home', 30);
});
