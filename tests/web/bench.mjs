// The page's speed and size figures in headless Chromium (not a test: it
// prints figures). Run after scripts/web.sh --build:
//   node tests/web/bench.mjs
// - steps a second at the 1 ms rate (1000 wanted),
// - the main thread's share of a core at the 15 ms rate (under 10 % wanted),
// - steps a second under fast-forward (100 000 wanted),
// - milliseconds from navigation to the program running, from localhost,
// - tessk.wasm plus tessk.js, gzip-compressed.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import * as t from './support.mjs';

const seconds = Number(process.env.TESSK_BENCH_SECONDS || 5);
const wait = (ms) => new Promise((r) => setTimeout(r, ms));
const ticks = (page) => page.evaluate(() => Module._tessk_test_ticks());

async function rate(page, secs) {
  const a = await ticks(page);
  const t0 = Date.now();
  await wait(secs * 1000);
  return ((await ticks(page)) - a) / ((Date.now() - t0) / 1000);
}

const server = await t.serve();
const browser = await t.launch();
try {
  // Ready: the median of five loads.
  const ready = [];
  for (let i = 0; i < 5; ++i) {
    const page = await t.open(browser, server.url);
    ready.push(await page.evaluate(() => TesskPage.readyAt));
    await page.close();
  }
  ready.sort((a, b) => a - b);

  // Scenario 5 at the 1 ms rate (typed into the rate box, the free rate
  // chosen).
  let page = await t.open(browser, server.url + '#scenario=5&set=TXt:1,Optim(0):1');
  await wait(1000);
  const perSecond = await rate(page, seconds);

  // Fast-forward.
  await page.keyboard.press('F');
  await wait(500);
  const fast = await rate(page, seconds);
  await page.close();

  // The 15 ms rate: the main thread's busy time over the wall time.
  page = await t.open(browser, server.url + '#scenario=5&set=Optim(3):1');
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  await wait(1000);
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'TaskDuration').value;
  const b0 = await busy(), w0 = Date.now();
  const slow = await rate(page, seconds);
  const share = (await busy() - b0) / ((Date.now() - w0) / 1000);
  await page.close();

  const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(t.site, f)), {level: 9}).length;
  const size = gz('tessk.wasm') + gz('tessk.js');
  const raw = fs.statSync(path.join(t.site, 'tessk.wasm')).size +
              fs.statSync(path.join(t.site, 'tessk.js')).size;

  console.log(`ready after load:          ${ready[2].toFixed(0)} ms (median of 5; ${ready.map((r) => r.toFixed(0)).join(', ')})`);
  console.log(`steps a second at 1 ms:    ${perSecond.toFixed(0)}`);
  console.log(`steps a second at 15 ms:   ${slow.toFixed(1)}, main thread ${(share * 100).toFixed(1)} % of a core`);
  console.log(`steps a second, fast:      ${fast.toFixed(0)}`);
  console.log(`tessk.wasm + tessk.js:     ${(size / 1024).toFixed(0)} KiB gzip-compressed (${(raw / 1024).toFixed(0)} KiB as they are)`);
} finally {
  await browser.close();
  await server.close();
}
