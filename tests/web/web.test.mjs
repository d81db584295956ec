// The browser build played in Debian's Chromium as a phone would show it: the page and its first
// frames, autoplay from the address, a player's touches, progress kept across a closed browser,
// and a start with the network gone. Skips, saying why, when there is no build or no Chromium.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PHONE, gameLines, nativeLines, phone, reach, serve, shares, sleep, whyNot } from './support.mjs';

const skip = whyNot();
if (skip) console.log(`# web tests skipped: ${skip}`);

// A test that hangs (a browser that never answers) fails after this long instead.
const LIMIT = { timeout: 240000 };

// Places on the in-game screen, as fractions of it (the portrait phone layout).
const AT = {
  firstCard: [0.105, 0.9375],  // the strip's first card
  myHalf: [0.5, 0.6],          // the middle of the player's half of the desk
  accept: [0.645, 0.735],      // the player's ✓
  cancel: [0.858, 0.733],      // the player's ✗
};
// Inside the player's half both before the first toy (the home menu still shown, the desk lower)
// and after it.
const MY_HALF = { x: 0.22, y: 0.545, w: 0.56, h: 0.1 };
const DESK = { x: 0.15, y: 0.3, w: 0.7, h: 0.4 };
const ACCEPT = { x: 0.605, y: 0.715, w: 0.08, h: 0.04 };
// Each test runs in the page on its own (no outside names): see shares().
const KINDS = {
  deskBlue: ([r, g, b]) => Math.abs(r - 166) < 24 && Math.abs(g - 223) < 24 && b > 230,
  deskPeach: ([r, g, b]) => r > 235 && Math.abs(g - 207) < 24 && Math.abs(b - 183) < 24,
  wood: ([r, g, b]) => r > g && g > b && r - b > 60 && r < 235,
  green: ([r, g, b]) => g > 170 && r < 140 && b < 140,
};

// Touches through the DevTools protocol, in page points, as a phone's screen sends them. Each
// step waits for the game to draw frames, so a slow software-drawn screen sees the whole gesture.
async function touches(page) {
  const cdp = await page.createCDPSession();
  const vp = page.viewport();
  const point = ([fx, fy], id = 1) => ({ x: fx * vp.width, y: fy * vp.height, id });
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const frames = async (n) => {
    const start = await page.evaluate(() => Module.dwFrames);
    await page.waitForFunction((until) => Module.dwFrames >= until, { polling: 20 }, start + n);
  };
  // One touch step a frame, as the built-in player moves: a finger is never faster or slower
  // than the game on a slow software-drawn screen.
  return {
    frames,
    async tap(at) {
      await send('touchStart', [point(at)]);
      await frames(1);
      await send('touchEnd', []);
    },
    // Straight up out of the strip, then across to the desk, held still, let go. `second` puts
    // another finger down while the first carries the toy and keeps it there.
    async drag(from, to, second) {
      const lift = [from[0], from[1] - 0.09];
      const path = [1, 2, 3].map((i) => [from[0], from[1] + (lift[1] - from[1]) * i / 3]);
      for (let i = 1; i <= 10; i++)
        path.push([lift[0] + (to[0] - lift[0]) * i / 10, lift[1] + (to[1] - lift[1]) * i / 10]);
      await send('touchStart', [point(from)]);
      await frames(1);
      for (const [i, at] of path.entries()) {
        const moved = point(at);
        const down = second && i >= 5;
        await send(second && i === 5 ? 'touchStart' : 'touchMove',
                   down ? [moved, point(second, 2)] : [moved]);
        await frames(1);
      }
      await frames(14);
      await send('touchEnd', second ? [point(second, 2)] : []);
      if (second) await send('touchEnd', []);
    },
  };
}

describe('the browser build on a phone', { skip: skip || false }, () => {
  let server;
  before(async () => { server = await serve(); });
  after(async () => { await server?.stop(); });

  test('the page loads, draws its first frame and then the desk, with no console error', LIMIT, async () => {
    const p = await phone();
    try {
      const before = server.sent.length;
      await p.page.goto(server.url);
      await reach(p.page, 'first-frame');
      await reach(p.page, 'in-game');
      await sleep(1500);  // the desk's first frames settle in
      const canvas = await p.page.$eval('#canvas', (c) => [c.width, c.height]);
      assert.ok(canvas[0] >= 1078 && canvas[1] >= 2398, `canvas at device pixels: ${canvas}`);
      const s = await shares(p.page, DESK, KINDS);
      assert.ok(s.wood > 0.08, `the desk's wooden frame is drawn (${JSON.stringify(s)})`);
      assert.ok(s.deskBlue > 0.1 && s.deskPeach > 0.1, `both halves of the desk show (${JSON.stringify(s)})`);
      // Turned to landscape, the canvas follows at full resolution.
      await p.page.setViewport({ ...PHONE.viewport, width: 914, height: 411 });
      await p.page.waitForFunction(() => document.getElementById('canvas').width > 2000,
                                   { timeout: 10000 }).catch(() => {});
      const turned = await p.page.$eval('#canvas', (c) => [c.width, c.height]);
      assert.ok(turned[0] >= 2398 && turned[1] >= 1078, `canvas after turning: ${turned}`);
      assert.deepEqual(p.errors, []);
      const times = await p.page.evaluate(() => window.dwTimes);
      await p.page.evaluate(() => navigator.serviceWorker.ready);
      await sleep(500);  // the offline copy is checked against the server
      // Everything the server sent for the visit, the service worker's copy included.
      const bytes = server.sent.slice(before).reduce((sum, [, n]) => sum + n, 0);
      console.log(`# first visit: ${(bytes / 1e6).toFixed(2)} MB over the wire; first frame ` +
                  `${times['first-frame'].toFixed(0)} ms, in game ${times['in-game'].toFixed(0)} ms`);
      assert.ok(bytes < 10e6, `a first visit stays under 10 MB (${bytes} bytes)`);
    } finally {
      await p.close();
    }
  });

  test('autoplay from the address plays two trades and prints what the native game prints', LIMIT, async () => {
    const p = await phone();
    try {
      await p.page.goto(`${server.url}?autoplay=1&trades=2&seed=5&headless=1`);
      await reach(p.page, 'finished');
      const lines = gameLines(p.lines);
      assert.equal(lines.length, 3, lines.join('\n'));
      assert.match(lines[0], /^trade=1 outcome=(win|draw|loss|cancel) gave=\d+ got=\d+ /);
      assert.match(lines[1], /^trade=2 /);
      const sum = Object.fromEntries(lines[2].slice('summary: '.length).split(' ')
        .map((kv) => kv.split('=')).map(([k, v]) => [k, Number(v)]));
      assert.equal(sum.trades, 2);
      assert.equal(sum.wins + sum.draws + sum.losses + sum.cancels, 2);
      const native = nativeLines(['--autoplay', '--trades', '2', '--seed', '5']);
      if (native) assert.deepEqual(lines, native, 'the same seed plays the same trades natively');
      assert.equal(await p.page.evaluate(() => window.dwExit), 0);
    } finally {
      await p.close();
    }
  });

  test("a player's touches drag a toy onto the desk, press ✓ and then ✗, and the round follows", LIMIT, async () => {
    const p = await phone();
    try {
      await p.page.goto(server.url);
      await reach(p.page, 'in-game');
      await sleep(2000);
      const t = await touches(p.page);
      const empty = await shares(p.page, MY_HALF, KINDS);
      assert.ok(empty.deskBlue > 0.9, `the player's half starts empty (${JSON.stringify(empty)})`);
      // A second finger comes down far off while the first drags: it must not pull the toy. On a
      // loaded machine's software-drawn screen a first drag is now and then not taken up: a
      // player would drag again, and so does the test, once.
      let offered;
      for (let attempt = 0; attempt < 2; attempt++) {
        await t.frames(30);
        await t.drag(AT.firstCard, AT.myHalf, [0.9, 0.1]);
        // The toy drops onto the desk by physics: give it the frames to land.
        for (let i = 0; i < 10; i++) {
          await sleep(1000);
          offered = await shares(p.page, MY_HALF, KINDS);
          if (offered.deskBlue < empty.deskBlue - 0.03) break;
        }
        if (offered.deskBlue < empty.deskBlue - 0.03) break;
      }
      assert.ok(offered.deskBlue < empty.deskBlue - 0.03,
                `a toy lies on the player's half (${JSON.stringify(offered)})`);
      const button = await shares(p.page, ACCEPT, KINDS);
      await t.tap(AT.accept);
      let pressed;
      for (let i = 0; i < 10; i++) {
        await sleep(500);
        pressed = await shares(p.page, ACCEPT, KINDS);
        if (pressed.green < button.green - 0.05) break;
      }
      assert.ok(pressed.green < button.green - 0.05,
                `✓ shows it was pressed (${button.green.toFixed(2)} → ${pressed.green.toFixed(2)})`);
      // ✗ ends the trade: the toy goes back to the player's box and the desk closes.
      await t.tap(AT.cancel);
      let closed;
      for (let i = 0; i < 15; i++) {
        await sleep(1000);
        closed = await shares(p.page, MY_HALF, KINDS);
        if (closed.deskBlue < 0.05) break;
      }
      assert.ok(closed.deskBlue < 0.05, `the desk closes (${JSON.stringify(closed)})`);
      assert.deepEqual(p.errors, []);
    } finally {
      await p.close();
    }
  });

  test('progress is kept in the browser: a closed browser opened again carries on the trade count', LIMIT, async () => {
    const profile = mkdtempSync(join(tmpdir(), 'dw-web-kept-'));
    try {
      const url = `${server.url}?autoplay=1&trades=1&seed=3&headless=1`;
      for (const expected of [1, 2]) {
        const p = await phone(profile);
        try {
          await p.page.goto(url);
          await reach(p.page, 'finished');
          const [line] = gameLines(p.lines);
          assert.match(line, new RegExp(`^trade=${expected} `), p.lines.join('\n'));
          await sleep(500);  // the store's last flush lands
        } finally {
          await p.close();
        }
      }
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  });

  test('a browser killed in mid-run keeps every trade that had finished', LIMIT, async () => {
    const profile = mkdtempSync(join(tmpdir(), 'dw-web-killed-'));
    try {
      const killed = await phone(profile);
      await killed.page.goto(`${server.url}?autoplay=1&trades=100&seed=7&headless=1`);
      for (let i = 0; i < 600 && gameLines(killed.lines).length < 2; i++) await sleep(100);
      const finished = gameLines(killed.lines).length;
      assert.ok(finished >= 2, 'two trades finished');
      await sleep(300);  // a frame or two: each commit is handed to the store in its frame
      killed.browser.process().kill('SIGKILL');  // no page-hide, no goodbye
      await sleep(500);
      const again = await phone(profile);
      try {
        await again.page.goto(`${server.url}?autoplay=1&trades=1&seed=7&headless=1`);
        await reach(again.page, 'finished');
        const [line] = gameLines(again.lines);
        const next = Number(/^trade=(\d+) /.exec(line)?.[1]);
        assert.ok(next > finished, `after ${finished} finished trades the next is ${line}`);
      } finally {
        await again.close();
      }
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  });

  test('the page installs to the home screen and a second visit starts with the network gone', LIMIT, async () => {
    const own = await serve();
    const profile = mkdtempSync(join(tmpdir(), 'dw-web-offline-'));
    try {
      const p = await phone(profile);
      try {
        await p.page.goto(own.url);
        await reach(p.page, 'in-game');
        await p.page.evaluate(() => navigator.serviceWorker.ready);
        const cdp = await p.page.createCDPSession();
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, [], 'Chromium would offer to install it');
        const { data } = await cdp.send('Page.getAppManifest');
        const manifest = JSON.parse(data);
        assert.equal(manifest.display, 'fullscreen');
        assert.equal(manifest.orientation, 'portrait');
        assert.deepEqual(manifest.icons.map((i) => i.sizes), ['192x192', '512x512']);
        await own.stop();
        await p.page.reload();
        await reach(p.page, 'in-game');
        const stopped = await p.page.$eval('#stop', (e) => e.style.display);
        assert.notEqual(stopped, 'block');
      } finally {
        await p.close();
      }
    } finally {
      await own.stop();
      rmSync(profile, { recursive: true, force: true });
    }
  });

  test('a browser that refuses its storage says so once on screen and the game plays on', LIMIT, async () => {
    const p = await phone();
    try {
      // As in a private window that offers no IndexedDB.
      await p.page.evaluateOnNewDocument(() => {
        Object.defineProperty(window, 'indexedDB', { get: () => undefined });
      });
      await p.page.goto(`${server.url}?autoplay=1&trades=1&seed=3&headless=1`);
      await reach(p.page, 'finished');
      assert.match(gameLines(p.lines)[0], /^trade=1 /);
      const note = await p.page.$eval('#note', (e) => [e.style.display, e.textContent]);
      assert.equal(note[0], 'block');
      assert.match(note[1], /^This browser does not keep the game's progress/);
      assert.equal(note[1].split('This browser').length, 2, 'said once');
      assert.equal(await p.page.evaluate(() => window.dwExit), 0);
    } finally {
      await p.close();
    }
  });

  test('a browser without WebGL 2 gets a page that says so', LIMIT, async () => {
    const p = await phone(undefined, ['--disable-webgl']);
    try {
      await p.page.goto(server.url);
      await p.page.waitForFunction(() => document.getElementById('stop').style.display === 'block');
      const text = await p.page.$eval('#stop', (e) => e.textContent);
      assert.match(text, /^Dealwick 3D needs WebGL 2/);
    } finally {
      await p.close();
    }
  });

  test('a bad address parameter shows one line on the page instead of the game', LIMIT, async (t) => {
    const cases = [
      { name: 'a number that is not one', query: 'trades=many',
        line: "dealwick: --trades: expected a whole number ≥ 0, got 'many'" },
      { name: 'an unknown parameter', query: 'window=3x3',
        line: "dealwick: the address parameter 'window' is not known" },
      { name: 'a switch that is neither on nor off', query: 'autoplay=maybe',
        line: "dealwick: autoplay: expected 1 or 0, got 'maybe'" },
    ];
    const p = await phone();
    try {
      for (const c of cases) {
        await t.test(c.name, async () => {
          await p.page.goto(`${server.url}?${c.query}`);
          await p.page.waitForFunction(() => document.getElementById('stop').style.display === 'block');
          const text = await p.page.$eval('#stop', (e) => e.textContent);
          assert.ok(text.startsWith(c.line), text);
          assert.ok(!text.includes('\n'), 'one line');
        });
      }
    } finally {
      await p.close();
    }
  });
});
