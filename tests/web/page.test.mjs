// The page in headless Chromium: it loads cleanly, shows the windows and
// leads from one to the next, runs the very numbers of tessk-cli (state
// and graph pixels outside text), takes the desktop's keys, opens
// snapshots of tessk-cli and refuses garbage, reproduces a shared link,
// and fits the browser's window.
//   TESSK_CLI=build-release/tessk-cli node --test tests/web/
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import * as t from './support.mjs';

let server, browser;
before(async () => {
  server = await t.serve();
  browser = await t.launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// The main window, reached from the intro with Enter.
async function mainWindow(width, height) {
  const page = await t.open(browser, server.url, width, height);
  await page.keyboard.press('Enter');
  await page.waitForFunction(
      () => document.querySelector('#stage .form')?.dataset.name === 'Zenit');
  return page;
}

// Pixels that differ between two pictures of a surface, outside the boxes
// where either drew text (widened by `margin`, as the desktop's glyphs are
// a little wider or narrower than the browser's).
function differencesOutsideText(a, b, boxes, margin) {
  const outside = [];
  for (let i = 0; i < a.px.length; ++i) {
    if (a.px[i] === b.px[i]) continue;
    const x = i % a.width, y = Math.floor(i / a.width);
    const inText = boxes.some(([x0, y0, x1, y1]) =>
      x >= x0 - margin && x <= x1 + margin && y >= y0 - 2 && y <= y1 + 2);
    if (!inText) outside.push([x, y]);
  }
  return outside;
}

describe('the page', () => {
  test('loads with no console error, shows the intro titled Tessk, Enter opens the main window', async () => {
    const page = await t.open(browser, server.url);
    assert.equal(await page.title(), 'Tessk');
    assert.equal(await t.shownWindow(page), 'FormIntro');
    assert.ok(await t.control(page, 'CDstart'));
    await page.keyboard.press('Enter');
    await page.waitForFunction(
        () => document.querySelector('#stage .form')?.dataset.name === 'Zenit');
    // The main window at its place and size, 1024 x 768 at scale 1.
    const size = await page.evaluate(() => {
      const f = document.querySelector('#stage .form');
      return [f.offsetWidth, f.offsetHeight];
    });
    assert.deepEqual(size, [1024, 768]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a scenario stepped in the page has the state and graph pixels of tessk-cli', async () => {
    const page = await mainWindow();
    // The seed box as tessk-cli leaves it, then the click of scenario 12.
    await page.evaluate(() => Module._tessk_test_hold(1));
    await t.click(page, 'CDp(12)');
    const ran = await t.step(page, 3000);
    assert.equal(ran, 3000);
    const seed = await page.$eval('[data-name="TXran"]', (e) => e.value);
    const dir = t.tmp();
    const png = path.join(dir, 'graph.png');
    const want = t.cliLastRow(['run', '--scenario', '12', '--seed', seed, '--steps', '3000',
                               '--graph-png', png]);
    assert.equal(await t.row(page), want);
    const mine = await t.pixels(page, 1);
    const theirs = await t.decodePng(page, png);
    assert.equal(mine.width, theirs.width);
    assert.equal(mine.height, theirs.height);
    const off = differencesOutsideText(mine, theirs, mine.boxes, 10);
    assert.deepEqual(off.slice(0, 5), [], `${off.length} pixels differ outside text`);
    // The person's click started the run: L gives its link at its step.
    await page.keyboard.press('L');
    assert.ok((await page.evaluate(() => TesskPage.lastLink))
        .endsWith(`#scenario=12&seed=${seed}&tick=3000`));
    fs.rmSync(dir, {recursive: true});
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('Space pauses and continues, F fast-forwards', async () => {
    const page = await mainWindow();
    await t.click(page, 'CDp(5)');
    const tick = () => page.evaluate(() => Number(Module.UTF8ToString(Module._tessk_test_row()).split(',')[0]));
    await page.waitForFunction(() => Number(Module.UTF8ToString(Module._tessk_test_row()).split(',')[0]) > 50);
    await page.keyboard.press('Space');
    const paused = await tick();
    // Once the pause shows, the page asks the browser for a frame only for
    // the paused window's own slow timer (twice a second), where a running
    // one asks for twenty.
    await new Promise((r) => setTimeout(r, 200));
    await page.evaluate(() => {
      window.framesAsked = 0;
      const ask = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (f) => { ++window.framesAsked; return ask(f); };
    });
    await new Promise((r) => setTimeout(r, 1000));
    assert.equal(await tick(), paused, 'paused');
    assert.ok(await page.evaluate(() => window.framesAsked) <= 4, 'few frames asked while paused');
    assert.ok(await page.$eval('[data-name="TXTp(0)"]', (e) => e.style.display !== 'none'),
              'the body editor shows while paused');
    await page.keyboard.press('Space');
    await page.waitForFunction((p) => Number(Module.UTF8ToString(Module._tessk_test_row()).split(',')[0]) > p + 50, {}, paused);
    // Fast-forward: its sign shows and the run goes on (how fast is the
    // benchmark's, tests/web/bench.mjs); F again ends it.
    const fastSign = () => page.$eval('[data-name="LaFast"]', (e) => e.style.display !== 'none');
    assert.equal(await fastSign(), false);
    await page.keyboard.press('F');
    assert.equal(await fastSign(), true);
    const a = await tick();
    await page.waitForFunction((p) => Number(Module.UTF8ToString(Module._tessk_test_row()).split(',')[0]) > p + 100, {}, a);
    await page.keyboard.press('F');
    assert.equal(await fastSign(), false);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('G lays GW150914 over the graph', async () => {
    const page = await mainWindow();
    // G: the overlay canvas over the graph gets the violet line over the
    // dots of the graph that still stand (scenario 5's match falls in the
    // sweep under way at step 3000).
    // Something is drawn on the overlay (run in the page).
    const overlayPainted = () => {
      const o = document.querySelector('[data-name="Pict"] canvas.overlay');
      const d = o.getContext('2d').getImageData(0, 0, o.width, o.height).data;
      for (let i = 3; i < d.length; i += 4) if (d[i]) return true;
      return false;
    };
    const painted = () => page.evaluate(overlayPainted);
    await t.click(page, 'CDp(5)');
    await t.step(page, 3000);
    assert.equal(await painted(), false);
    await page.keyboard.press('G');
    // G draws the wave-form over the graph.
    await page.waitForFunction(overlayPainted, {timeout: 5000});
    assert.match(await page.$eval('[data-name="Pict"]', (e) => e.title), /^GW150914 match 0\.\d{3}, time stretch/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('Tab passes over the boxes under the fine-tuning covers until Fine Tuning is pressed; Space then pauses; the zoom keys are the browser\'s', async () => {
    const page = await mainWindow();
    await t.click(page, 'CDp(1)');
    await page.waitForFunction(() => Number(Module.UTF8ToString(Module._tessk_test_row()).split(',')[0]) > 20);
    const covered = ['TxFlex', 'TXfric', 'TXfine', 'TXtune', 'CHkeep'];
    const focused = () => page.evaluate(() => document.activeElement?.dataset?.name || '');
    const values = () => page.evaluate(() => ['TXfine', 'TXtune'].map(
        (n) => document.querySelector(`[data-name="${n}"]`).value));
    const before = await values();
    const reached = new Set();
    for (let k = 0; k < 60; ++k) {
      await page.keyboard.press('Tab');
      reached.add(await focused());
    }
    for (const name of covered) assert.ok(!reached.has(name), `${name} took the focus under its cover`);
    assert.ok(reached.size > 10, [...reached].join(' '));
    await page.keyboard.press('Space');
    assert.deepEqual(await values(), before);
    // "Fine Tuning" takes the covers away: Tab reaches the boxes.
    await t.click(page, 'CDfrab');
    let found = false;
    for (let k = 0; k < 200 && !found; ++k) {
      await page.keyboard.press('Tab');
      found = (await focused()) === 'TXtune';
    }
    assert.ok(found, 'TXtune never took the focus once uncovered');
    // Ctrl+0 is left to the browser: the page does not take it.
    const taken = await page.evaluate(() => {
      const e = new KeyboardEvent('keydown', {key: '0', ctrlKey: true, bubbles: true, cancelable: true});
      return !document.body.dispatchEvent(e);
    });
    assert.equal(taken, false);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a snapshot of tessk-cli opens in the page and goes on as tessk-cli --from; garbage is refused', async () => {
    const dir = t.tmp();
    const snap = path.join(dir, 'run.tessk');
    t.runCli(['run', '--scenario', '20', '--steps', '2000', '--save', snap, '--quiet']);
    const want = t.cliLastRow(['run', '--from', snap, '--steps', '1500']);
    const page = await mainWindow();
    await page.evaluate(() => Module._tessk_test_hold(1));
    const input = async (file) => {
      const [chooser] = await Promise.all([page.waitForFileChooser(),
                                           page.keyboard.down('Control').then(() => page.keyboard.press('O'))]);
      await page.keyboard.up('Control');
      await chooser.accept([file]);
    };
    await input(snap);
    await page.waitForFunction(() => document.title === 'run.tessk - Tessk');
    await page.evaluate(() => Module._tessk_test_hold(1));
    assert.equal(await t.step(page, 1500), 1500);
    assert.equal(await t.row(page), want);
    // A file that is no snapshot: the desktop's message, and the run goes on.
    const junk = path.join(dir, 'notes.txt');
    fs.writeFileSync(junk, 'not a run at all');
    const before = await t.row(page);
    await input(junk);
    await page.waitForFunction(() => true);
    for (let i = 0; i < 50 && !page.boxes.length; ++i) await new Promise((r) => setTimeout(r, 100));
    assert.equal(page.boxes.length, 1);
    assert.match(page.boxes[0], /Cannot open notes\.txt: not a Tessk snapshot/);
    assert.equal(await t.row(page), before);
    assert.equal(await t.step(page, 10), 10);
    fs.rmSync(dir, {recursive: true});
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a link with scenario, seed and writes runs as tessk-cli --link does', async () => {
    const link = '#scenario=12&seed=7&set=TXGspeed:3,Cosmos(3):1&tick=1200&pause';
    const want = t.cliLastRow(['run', '--link', link]);
    const page = await t.open(browser, server.url + link);
    assert.equal(await t.shownWindow(page), 'Zenit');
    assert.equal(await t.row(page), want);
    // Paused there: the frames run no more ticks.
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(await t.row(page), want);
    // L gives the link of the run back, at its tick.
    await page.keyboard.press('L');
    const copied = await page.evaluate(() => TesskPage.lastLink);
    assert.match(copied, /#scenario=12&seed=7&set=TXGspeed:3,Cosmos\(3\):1&tick=1200$/);
    // Changed by hand after its first step, the run has no link: L says why.
    await t.click(page, 'Och(1)');
    await page.keyboard.press('L');
    for (let i = 0; i < 50 && !page.boxes.length; ++i) await new Promise((r) => setTimeout(r, 100));
    assert.equal(page.boxes.length, 1);
    assert.match(page.boxes[0], /changed by hand after it began \(Och\(1\)\)/);
    assert.equal(await page.evaluate(() => TesskPage.lastLink), copied);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  for (const [w, h, scenario] of [[1280, 720, 27], [800, 600, 12]]) {
    test(`at ${w} x ${h} the whole form shows, scaled`, async () => {
      const page = await mainWindow(w, h);
      // A run going on (the construct of scenario 27 at 1280 x 720), for
      // the screenshot kept beside the page's build.
      await t.click(page, `CDp(${scenario})`);
      await new Promise((r) => setTimeout(r, 2500));
      const r = await page.evaluate(() => {
        const b = document.querySelector('#stage .form').getBoundingClientRect();
        return {left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width};
      });
      assert.ok(r.left >= -0.5 && r.top >= -0.5, JSON.stringify(r));
      assert.ok(r.right <= w + 0.5 && r.bottom <= h + 0.5, JSON.stringify(r));
      // Fits one side exactly, keeping the aspect of 1024 x 768.
      const s = Math.min(w / 1024, h / 768);
      assert.ok(Math.abs(r.width - 1024 * s) < 1, JSON.stringify(r));
      const shot = path.join(t.root, 'build-web', `page-${w}x${h}.png`);
      await page.screenshot({path: shot});
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});
