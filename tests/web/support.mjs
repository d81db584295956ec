// What the browser tests share: the built site, a server for it, Debian's Chromium as a phone.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, '../..');
export const site = process.env.DW_WEB_SITE || join(repo, 'build/web');

// A phone: 1080 × 2400 pixels at device scale 2.625, touch, a mobile browser's name.
export const PHONE = {
  viewport: { width: 411, height: 914, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
             'Chrome/156.0.0.0 Mobile Safari/537.36',
};

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* not this one */ }
  }
  return '';
}
export const chromium = findChromium();

// Why the tests cannot run here ('' when they can).
export function whyNot() {
  if (!existsSync(join(site, 'dealwick.wasm'))) return `no browser build in ${site}`;
  if (!chromium) return 'no Chromium on PATH (set CHROMIUM to its path)';
  return '';
}

// Serves the site on a free port of 127.0.0.1; answers { url, stop() }.
// `sent` lists what the server answered: [status, bytes on the wire, path].
export async function serve() {
  const child = spawn(process.execPath, [join(repo, 'scripts/web-serve.mjs'), site, '0'],
                      { stdio: ['ignore', 'pipe', 'inherit'],
                        env: { ...process.env, DW_WEB_SERVE_LOG: '1' } });
  const sent = [];
  const url = await new Promise((ok, fail) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      let nl;
      while ((nl = out.indexOf('\n')) >= 0) {
        const line = out.slice(0, nl);
        out = out.slice(nl + 1);
        const m = /at (http:\/\/127\.0\.0\.1:\d+\/)/.exec(line);
        if (m) ok(m[1]);
        const s = /^sent (\d+) (\d+) (.*)$/.exec(line);
        if (s) sent.push([Number(s[1]), Number(s[2]), s[3]]);
      }
    });
    child.on('exit', (code) => fail(new Error(`the server stopped (${code})`)));
  });
  return {
    url,
    sent,
    stop: () => new Promise((ok) => {
      if (child.exitCode !== null || child.signalCode !== null) return ok();
      child.on('exit', ok);
      child.kill();
    }),
  };
}

// A browser on a profile folder (kept between launches when given); a page emulating the phone,
// with every console line and page error collected. `extra` adds Chromium switches.
export async function phone(profile, extra = []) {
  const own = !profile;
  const dir = profile || mkdtempSync(join(tmpdir(), 'dw-web-profile-'));
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--enable-unsafe-swiftshader', ...extra];
  // Chromium refuses to start as root with its sandbox; users' runs keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
                                           userDataDir: dir });
  const page = await browser.newPage();
  await page.emulate(PHONE);
  const lines = [], errors = [];
  page.on('console', (m) => {
    lines.push(m.text());
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  return {
    browser, page, lines, errors,
    close: async () => {
      await browser.close();
      if (own) rmSync(dir, { recursive: true, force: true });
    },
  };
}

// Waits for the page's game to reach a point: 'first-frame', 'in-game' or 'finished'.
export async function reach(page, what, timeout = 120000) {
  const test = what === 'finished' ? 'window.dwExit !== undefined'
                                   : `window.dwTimes && window.dwTimes['${what}'] !== undefined`;
  await page.waitForFunction(test, { timeout, polling: 100 });
}

// The trade and summary lines among a page's console lines.
export const gameLines = (lines) => lines.filter((l) => /^(trade=|summary:)/.test(l));

// Colour counts of a screenshot inside a box of fractions of the screen: the browser decodes the
// PNG. `kinds` maps a name to a test of [r, g, b]; answers the share of pixels of each kind.
export async function shares(page, box, kinds) {
  const png = await page.screenshot({ encoding: 'base64' });
  const tests = Object.fromEntries(Object.entries(kinds).map(([k, f]) => [k, f.toString()]));
  return page.evaluate(async (png, box, tests) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const x = Math.round(box.x * img.width), y = Math.round(box.y * img.height);
    const w = Math.round(box.w * img.width), h = Math.round(box.h * img.height);
    const data = g.getImageData(x, y, w, h).data;
    const fs = Object.fromEntries(Object.entries(tests).map(([k, s]) => [k, eval(s)]));
    const counts = Object.fromEntries(Object.keys(fs).map((k) => [k, 0]));
    for (let i = 0; i < data.length; i += 4)
      for (const k in fs) if (fs[k]([data[i], data[i + 1], data[i + 2]])) counts[k]++;
    const n = data.length / 4;
    return Object.fromEntries(Object.entries(counts).map(([k, v]) => [k, v / n]));
  }, png, box, tests);
}

// The native game's standard output for the same options, when it is built (DW_NATIVE_EXE).
export function nativeLines(args) {
  const exe = process.env.DW_NATIVE_EXE || join(repo, 'build/dev/app/dealwick');
  if (!existsSync(exe)) return null;
  const data = mkdtempSync(join(tmpdir(), 'dw-native-'));
  try {
    const out = execFileSync(exe, ['--headless', '--data-dir', data, ...args],
                             { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    return out.split('\n').filter((l) => l);
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
