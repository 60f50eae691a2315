// What the page's tests share: a static server for build-web/site on a free
// port of 127.0.0.1, Debian's headless Chromium through puppeteer-core, the
// native tessk-cli, and hooks into the page's program.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const site = process.env.TESSK_SITE || path.join(root, 'build-web/site');
export const cli = process.env.TESSK_CLI || path.join(root, 'build-release/tessk-cli');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.png': 'image/png', '.ttf': 'font/ttf', '.txt': 'text/plain',
};

// Serves the site folder; resolves to {url, close}.
export function serve() {
  const server = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let file = path.join(site, rel);
    if (!file.startsWith(site)) { res.writeHead(403).end(); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404).end(); return; }
      res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((r) => server.close(r)),
  })));
}

// Headless Chromium, as the test command and CI run it.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tessk-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.TESSK_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           `--user-data-dir=${profile}`],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); fs.rmSync(profile, {recursive: true, force: true}); };
  return browser;
}

// A page of the given size at `url`, with its console errors and message
// boxes recorded; resolves once the program runs.
export async function open(browser, url, width = 1280, height = 800) {
  const page = await browser.newPage();
  await page.setViewport({width, height});
  page.errors = [];
  page.boxes = [];
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  page.on('dialog', async (d) => { page.boxes.push(d.message()); await d.accept(); });
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.ready === '1', {timeout: 20000});
  return page;
}

// The name of the window the page shows.
export const shownWindow = (page) =>
  page.evaluate(() => document.querySelector('#stage .form')?.dataset.name || '');

// The element of a control of the shown window, by its full name.
export const control = (page, name) =>
  page.$(`#stage .form [data-name="${name}"]`);

export async function click(page, name) {
  await page.evaluate((n) => {
    document.querySelector(`#stage .form [data-name="${n}"]`).click();
  }, name);
}

// Holds the frames still and runs n ticks of the run timer in the page.
export async function step(page, n) {
  return page.evaluate((k) => {
    Module._tessk_test_hold(1);
    return Module._tessk_test_step(k);
  }, n);
}

// The main window's state as a trace row of tessk-cli.
export const row = (page) => page.evaluate(() => Module.UTF8ToString(Module._tessk_test_row()));

// The graph's (1) or the orbit display's (0) pixels as 0x00RRGGBB numbers,
// and where text was drawn on a surface of that width.
export async function pixels(page, which) {
  return page.evaluate((w) => {
    const wp = Module._malloc(8);
    const p = Module._tessk_test_pixels(w, wp, wp + 4);
    const width = Module.HEAP32[wp >> 2], height = Module.HEAP32[(wp >> 2) + 1];
    Module._free(wp);
    const px = Array.from(new Uint32Array(Module.HEAPU32.buffer, p, width * height));
    const boxes = TesskPage.textBoxes.filter((b) => b[4] === width);
    return {width, height, px, boxes};
  }, which);
}

// Runs tessk-cli; returns its standard output.
export function runCli(args) {
  return execFileSync(cli, args, {encoding: 'utf8', maxBuffer: 1 << 28,
                                  env: {...process.env, QT_QPA_PLATFORM: 'offscreen'}});
}

// The last row of tessk-cli's trace of a run.
export function cliLastRow(args) {
  const lines = runCli([...args, '--trace', '-', '--quiet']).trim().split('\n');
  return lines[lines.length - 1];
}

// A PNG file's pixels as 0x00RRGGBB numbers, decoded by the page's browser.
export async function decodePng(page, file) {
  const data = fs.readFileSync(file).toString('base64');
  return page.evaluate(async (b64) => {
    const img = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    const px = [];
    for (let i = 0; i < d.length; i += 4) px.push((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return {width: img.width, height: img.height, px};
  }, data);
}

export const tmp = () => fs.mkdtempSync(path.join(os.tmpdir(), 'tessk-web-test-'));
