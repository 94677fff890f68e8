// One browser session of the web build, as the browser tests drive it: the
// page served by tools/run-web, headless Chromium on a 1280 x 720 touch screen,
// the app's console lines collected, and touches sent through the DevTools
// protocol as a phone's would arrive. Where to touch comes from the native
// build (`echo-point` of a scripted session), which lays the same screen out
// the same way, so no test hard-codes a coordinate.
'use strict';
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const root = path.resolve(__dirname, '../..');
// ctest counts exit status 77 as skipped.
function skipUnless(ready, why) {
  if (ready) return;
  console.log('skipped: ' + why);
  process.exit(77);
}
skipUnless(fs.existsSync(path.join(root, 'build-web/service-worker.js')), 'no web build (tools/build-web makes it)');
skipUnless(fs.existsSync(path.join(__dirname, 'node_modules/playwright-core')),
  'no playwright-core (npm ci in tests/web, which tools/run-web-tests does)');
const { chromium } = require('playwright-core');
const native = process.env.ORBILO_NATIVE || path.join(root, 'build/orbilo');
const width = 1280;
const height = 720;

// Starts tools/run-web on a free port; resolves to its address and a stop function.
function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn(path.join(root, 'tools/run-web'), ['0'], { env: { ...process.env, ORBILO_WEB_QUIET: '1' } });
    let output = '';
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const address = /http:\/\/localhost:\d+\//.exec(output);
      if (address) resolve({ address: address[0], stop: () => server.kill() });
    });
    server.stderr.on('data', (chunk) => process.stderr.write(chunk));
    server.on('exit', (code) => reject(new Error('tools/run-web ended (' + code + '): ' + output)));
  });
}

// The screen points of objects, from a native headless session of the same size:
// `script` holds script lines with `echo-point PATH` where a point is wanted.
function nativePoints(script) {
  const file = path.join(os.tmpdir(), 'orbilo-points-' + process.pid + '.script');
  fs.writeFileSync(file, script + '\nquit\n');
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'orbilo-points-data-'));
  try {
    const out = execFileSync(native, ['--headless', '--size', width + 'x' + height, '--seed', '1', '--data-dir', data,
      '--script', file], { encoding: 'utf8', maxBuffer: 64 << 20 });
    return [...out.matchAll(/^\[script\] ([\d.]+) ([\d.]+)$/gm)].map((m) => ({ x: Number(m[1]), y: Number(m[2]) }));
  } finally {
    fs.rmSync(file, { force: true });
    fs.rmSync(data, { recursive: true, force: true });
  }
}

async function open(options = {}) {
  const server = await serve();
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
  const context = await browser.newContext({ viewport: { width, height }, hasTouch: true });
  const session = new Session(server, browser, context);
  await session.newPage(options.language);
  return session;
}

class Session {
  constructor(server, browser, context) {
    this.server = server;
    this.browser = browser;
    this.context = context;
    this.lines = [];
    this.glProblems = [];  // what WebGL reports about the app's drawing, over every page
  }

  // A page of the app, as a new visit: the device's language can be given ("zh-CN").
  async newPage(language) {
    if (this.page) await this.page.close();
    this.lines = [];
    this.matched = 0;
    this.page = await this.context.newPage();
    if (language) {
      await this.page.addInitScript((l) => {
        Object.defineProperty(navigator, 'language', { get: () => l });
        Object.defineProperty(navigator, 'languages', { get: () => [l] });
      }, language);
    }
    this.page.on('console', (message) => {
      this.lines.push(message.text());
      if (/WebGL|GL_INVALID/.test(message.text())) this.glProblems.push(message.text());
      if (process.env.ORBILO_WEB_VERBOSE) console.log('[page] ' + message.text());
    });
    this.page.on('pageerror', (error) => this.lines.push('page error: ' + error.message));
    this.cdp = await this.context.newCDPSession(this.page);
    this.started = Date.now();
    await this.page.goto(this.server.address);
  }

  // Waits until a console line contains `text`, after the line an earlier wait matched.
  async waitLog(text, seconds) {
    const from = this.matched || 0;
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const index = this.lines.findIndex((line, i) => i >= from && line.includes(text));
      if (index >= 0) {
        this.matched = index + 1;
        return (Date.now() - this.started) / 1000;
      }
      if (Date.now() > deadline) {
        throw new Error('no line "' + text + '" within ' + seconds + ' s; the page printed:\n' + this.lines.join('\n'));
      }
      await this.page.waitForTimeout(50);
    }
  }

  async tap(point) {
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: point.x, y: point.y }] });
    await this.page.waitForTimeout(80);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async press(key) { await this.page.keyboard.press(key); }
  async wait(seconds) { await this.page.waitForTimeout(seconds * 1000); }
  async screenshot(file) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    await this.page.screenshot({ path: file });
  }

  // How far the page's picture is from a PNG of the native build (or, with
  // none, from the bare backdrop), as the mean difference of the pixels'
  // channels (0 to 255), compared in the page.
  async differenceFrom(pngFile) {
    const shot = (await this.page.screenshot()).toString('base64');
    const reference = pngFile ? fs.readFileSync(pngFile).toString('base64') : null;
    return this.page.evaluate(async ([a, b]) => {
      const pixels = async (data) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + data;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return context.getImageData(0, 0, image.width, image.height).data;
      };
      const p = await pixels(a);
      const q = b ? await pixels(b) : p.map((value, i) => [0x1b, 0x1f, 0x3b, 255][i % 4]);
      if (p.length !== q.length) return 255;
      let sum = 0;
      for (let i = 0; i < p.length; i += 4) {
        sum += Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
      }
      return sum / (3 * p.length / 4);
    }, [shot, reference]);
  }

  async setOffline(offline) { await this.context.setOffline(offline); }

  async close() {
    await this.browser.close();
    this.server.stop();
  }
}

// A native headless screenshot of the same screen after `script`.
function nativeScreenshot(script, file) {
  const scriptFile = file + '.script';
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(scriptFile, script + '\nscreenshot ' + file + '\nquit\n');
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'orbilo-shot-data-'));
  try {
    execFileSync(native, ['--headless', '--size', width + 'x' + height, '--seed', '1', '--data-dir', data,
      '--script', scriptFile], { stdio: 'ignore' });
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

// Runs a test body with a session, closing it whatever happens; a failure ends the process with 1.
async function run(body, options) {
  let session;
  try {
    session = await open(options);
    await body(session);
    if (session.glProblems.length) throw new Error('WebGL reported:\n' + session.glProblems.join('\n'));
    console.log('passed');
  } catch (error) {
    console.error(error.stack || String(error));
    process.exitCode = 1;
  } finally {
    if (session) await session.close();
  }
}

const shots = process.env.ORBILO_WEB_SHOTS || path.join(root, 'build/web-tests');
module.exports = { open, run, nativePoints, nativeScreenshot, shots };
