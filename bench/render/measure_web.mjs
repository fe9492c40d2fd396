// Measures the web app in headless Chromium: time from navigation to the first drawn
// frame (median of five fresh tabs) against the bare GLFW + WebGL 2 page measured the same
// way in the same run; the median time the page spends on a frame while a reaction runs;
// and the WebAssembly heap at the first frame and after the reaction.
//     node measure_web.mjs BENCH_PAGE_DIR BARE_PAGE_DIR > result.json
import { launch } from '../../tests/e2e/support/browser.mjs';
import { phone, state, waitForState } from '../../tests/e2e/support/bench_page.mjs';
import { serve } from '../../tests/e2e/support/server.mjs';

const [benchDir, bareDir] = process.argv.slice(2);
if (!benchDir || !bareDir) {
  console.error('usage: node measure_web.mjs BENCH_PAGE_DIR BARE_PAGE_DIR');
  process.exit(2);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function firstFrame(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.benchFirstFrame, null, { timeout: 60000 });
  const ms = await page.evaluate(() => Module.benchFirstFrame);
  await context.close();
  return ms;
}

async function reactionRun(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(`${url}?auto`);
  await page.waitForFunction(() => window.Module && Module.benchFirstFrame, null, { timeout: 60000 });
  const start = await state(page);
  await waitForState(page, (s) => s.reacting, 30000);
  await page.waitForTimeout(6000);
  const during = await state(page);
  await waitForState(page, (s) => s.stage === 'done' || s.stage === 'empty', 90000);
  const end = await state(page);
  await context.close();
  return { heapStart: start.heapBytes, heapEnd: Math.max(during.heapBytes, end.heapBytes), frameMs: during.frameMs };
}

const bench = await serve(benchDir);
const bare = await serve(bareDir);
const browser = await launch();
const benchTimes = [], bareTimes = [];
for (let i = 0; i < 5; ++i) {
  // Interleaved, so that a busy moment of the machine falls on both alike.
  bareTimes.push(await firstFrame(browser, `${bare.url}bare_page.html`));
  benchTimes.push(await firstFrame(browser, bench.url));
}
const run = await reactionRun(browser, bench.url);
await browser.close();
await bench.close();
await bare.close();
console.log(JSON.stringify({
  firstFrameMs: median(benchTimes), bareFirstFrameMs: median(bareTimes),
  firstFrameRatio: median(benchTimes) / median(bareTimes), benchTimes, bareTimes, ...run,
}));
