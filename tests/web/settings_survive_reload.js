// What the app stores lives in the browser's persistent storage: a child whose
// device speaks Chinese gets Chinese, the app stores that choice, and a later
// visit from a browser set to English still opens in Chinese, where a touch on
// a pin opens its pop-up and speaks.
'use strict';
const assert = require('node:assert');
const path = require('node:path');
const { run, nativePoints, shots } = require('./browser_session');

run(async (session) => {
  const [earthButton, sunPin] = nativePoints(
    'wait 12\necho-point Button_earth/Touch\ntap-object Button_earth/Touch\nwait 8\necho-point earth_sun');
  await session.waitLog('Language Set to: zh', 60);
  await session.waitLog('Loading Scene', 30);
  await session.wait(2);  // the store's flush to the browser's storage runs in the background

  await session.newPage('en-US');
  await session.waitLog('Corvane Libraries loaded', 60);
  const languages = session.lines.filter((line) => line.includes('Language loaded'));
  assert.ok(languages.length > 0 && languages.every((line) => line.endsWith('zh')),
    'the stored language, not the browser\'s: ' + languages.join(', '));

  await session.waitLog('Loading Scene', 30);
  await session.waitLog('Loading Scene', 30);
  await session.wait(3);
  await session.tap(earthButton);
  await session.waitLog('allowing to start!!', 30);
  await session.wait(3);
  await session.tap(sunPin);
  await session.waitLog('WorldView Touched Pin opening Pin: earth_sun', 10);
  await session.waitLog('VoiceOverStarted', 10);
  await session.wait(1.5);
  await session.screenshot(path.join(shots, 'popup-zh.png'));
}, { language: 'zh-CN' });
