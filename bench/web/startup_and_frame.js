// The web build's figures, from the outside of a first visit in headless
// Chromium (1280 x 720; swiftshader draws WebGL on the CPU, so the GPU's share
// is not in these numbers):
// - the bytes downloaded (as sent, compressed where the server compresses);
// - the time from the page's start to the app's first frame (the loading
//   screen gone and the canvas showing more than its backdrop) and to the home
//   map (the picture within 4 of the native home screenshot);
// - the main thread's busy time per frame in the earth world (the browser's
//   task time over the frames drawn in 5 s), which holds the app's frame.
//   node bench/web/startup_and_frame.js [RUNS]     3 by default; the median is printed
'use strict';
const path = require('node:path');
const { open, nativePoints, nativeScreenshot, shots } = require('../../tests/web/browser_session');

async function firstVisit(home, earthButton) {
  const session = await open();
  try {
    const { page } = session;
    let firstFrame = null;
    let homeMap = null;
    while (homeMap === null) {
      const elapsed = (Date.now() - session.started) / 1000;
      if (elapsed > 90) throw new Error('no home map in 90 s');
      const loadingGone = await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display === 'none');
      if (loadingGone && firstFrame === null) {
        const backdrop = await session.differenceFrom(null);
        if (backdrop > 1) firstFrame = elapsed;
      }
      if (firstFrame !== null && await session.differenceFrom(home) <= 4) homeMap = (Date.now() - session.started) / 1000;
      await session.wait(0.05);
    }
    // What the page's own requests carried over the network (a copy from a cache counts 0).
    const bytes = await page.evaluate(() => performance.getEntriesByType('navigation').concat(
      performance.getEntriesByType('resource')).reduce((sum, entry) => sum + entry.transferSize, 0));
    await session.tap(earthButton);
    await session.waitLog('allowing to start!!', 30);
    await session.wait(3);
    await session.cdp.send('Performance.enable');
    const busy = async () => (await session.cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const frames = () => page.evaluate(() => new Promise((resolve) => {
      let count = 0;
      const end = performance.now() + 5000;
      const step = () => { ++count; if (performance.now() < end) requestAnimationFrame(step); else resolve(count); };
      requestAnimationFrame(step);
    }));
    const before = await busy();
    const drawn = await frames();
    const after = await busy();
    return { bytes, firstFrame, homeMap, frameMs: 1000 * (after - before) / drawn, fps: drawn / 5 };
  } finally {
    await session.close();
  }
}

(async () => {
  const runs = Number(process.argv[2] || 3);
  const [earthButton] = nativePoints('wait 12\necho-point Button_earth/Touch');
  const home = path.join(shots, 'native-home-bench.png');
  nativeScreenshot('wait 12', home);
  const results = [];
  for (let i = 0; i < runs; ++i) results.push(await firstVisit(home, earthButton));
  const median = (key) => results.map((r) => r[key]).sort((a, b) => a - b)[Math.floor(results.length / 2)];
  console.log('download       ' + (median('bytes') / 1e6).toFixed(2) + ' MB');
  console.log('first frame    ' + median('firstFrame').toFixed(2) + ' s after the page starts');
  console.log('home map       ' + median('homeMap').toFixed(2) + ' s');
  console.log('earth frame    ' + median('frameMs').toFixed(2) + ' ms of main-thread work (' + median('fps').toFixed(0) + ' frames a second)');
})().catch((error) => { console.error(error); process.exitCode = 1; });
