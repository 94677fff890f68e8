// After one visit the app needs no network: its service worker keeps every
// file, so with the connection cut the page still opens and the home appears.
'use strict';
const assert = require('node:assert');
const path = require('node:path');
const { run, nativeScreenshot, shots } = require('./browser_session');

run(async (session) => {
  const home = path.join(shots, 'native-home-offline.png');
  nativeScreenshot('wait 12', home);
  await session.waitLog('Corvane Libraries loaded', 60);
  const cached = await session.page.evaluate(async () => {
    const noWorker = new Promise((resolve, reject) => setTimeout(() => reject(new Error('no service worker')), 30000));
    await Promise.race([navigator.serviceWorker.ready, noWorker]);
    const names = await caches.keys();
    const cache = await caches.open(names.find((name) => name.startsWith('orbilo-')));
    return (await cache.keys()).map((request) => new URL(request.url).pathname);
  });
  assert.ok(cached.includes('/orbilo.wasm') && cached.includes('/orbilo.data'), 'cached: ' + cached.join(' '));

  await session.setOffline(true);
  await session.newPage();
  await session.waitLog('Corvane Libraries loaded', 60);
  await session.waitLog('Loading Scene', 30);
  await session.waitLog('Loading Scene', 30);
  let difference = 255;
  for (let tries = 0; tries < 40 && difference > 4; ++tries) {
    await session.wait(0.5);
    difference = await session.differenceFrom(home);
  }
  assert.ok(difference <= 4, 'the home map, offline (difference ' + difference.toFixed(1) + ')');
  await session.screenshot(path.join(shots, 'home-offline.png'));
});
