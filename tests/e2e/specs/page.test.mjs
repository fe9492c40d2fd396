// The web app in headless Chromium: it loads cleanly, fills a phone's screen both ways
// round, takes touches as the engine's pointer events, runs a reaction from its buttons,
// shows the liquid in the colour its material holds, keeps preferences in browser storage
// and lets sound play once the page has been touched.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { launch, webDir } from '../support/browser.mjs';
import { button, openBench, phone, pixelAt, state, waitForState } from '../support/bench_page.mjs';
import { serve } from '../support/server.mjs';

let server, browser;
before(async () => {
  server = await serve(webDir());
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// Colour distance in 0..255 RGB.
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

describe('the bench page', () => {
  test('loads and draws with no console error', async () => {
    const { context, page, errors } = await openBench(browser, server.url);
    const s = await waitForState(page, (x) => x.frame > 10);
    assert.deepEqual(errors, []);
    assert.ok(s.buttons.length >= 4, 'the bench buttons are on the canvas');
    await context.close();
  });

  test('fills the screen in portrait and in landscape', async () => {
    const { context, page } = await openBench(browser, server.url);
    for (const [w, h] of [[390, 844], [844, 390]]) {
      await page.setViewportSize({ width: w, height: h });
      const s = await waitForState(page, (x) => x.width === w * 2 && x.height === h * 2);
      const box = await page.locator('canvas').boundingBox();
      assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, w, h]);
      for (const b of s.buttons) {
        assert.ok(b.x - b.width / 2 >= 0 && b.x + b.width / 2 <= w, `${b.name} fits across ${w}`);
        assert.ok(b.y - b.height / 2 >= 0 && b.y + b.height / 2 <= h, `${b.name} fits down ${h}`);
      }
    }
    await context.close();
  });

  test('a touch reaches the engine as a pointer event of that finger at that place', async () => {
    const { context, page } = await openBench(browser, server.url);
    const before = await state(page);
    await page.touchscreen.tap(100, 300);
    const s = await waitForState(page, (x) => x.pointerEvents >= before.pointerEvents + 2);
    assert.ok(s.lastPointer.id >= 0, `a finger, not the mouse (id ${s.lastPointer.id})`);
    assert.equal(s.lastPointer.phase, 2, 'the last event is the finger lifting');
    assert.ok(Math.abs(s.lastPointer.x - 100 * s.ratio) <= 2, `x ${s.lastPointer.x}`);
    assert.ok(Math.abs(s.lastPointer.y - (844 - 300) * s.ratio) <= 2, `y ${s.lastPointer.y} from the bottom`);
    await context.close();
  });

  test('a reaction runs from the buttons and the liquid shows its material\'s colour', async () => {
    const { context, page, errors } = await openBench(browser, server.url);
    let s = await state(page);
    const empty = await pixelAt(page, s.liquid.x, s.liquid.y);
    const pour = button(s, 'Pour');
    await page.touchscreen.tap(pour.x, pour.y);
    s = await waitForState(page, (x) => x.stage === 'poured' && x.liquid.opacity > 0.2);
    await page.waitForTimeout(1500);  // the level settles
    s = await state(page);
    const material = [s.liquid.r, s.liquid.g, s.liquid.b].map((c) => Math.round(c * 255));
    const seen = await pixelAt(page, s.liquid.x, s.liquid.y);
    assert.ok(distance(seen, material) < distance(empty, material) - 40,
      `the liquid's pixel ${seen} moved towards its colour ${material} from the empty beaker's ${empty}`);
    const strongest = (c) => c.indexOf(Math.max(...c));
    assert.equal(strongest(seen), strongest(material), `the same leading channel: ${seen} and ${material}`);

    const add = button(s, 'Deliver');
    await page.touchscreen.tap(add.x, add.y);
    s = await waitForState(page, (x) => x.reacting);
    const startPh = s.pH;
    s = await waitForState(page, (x) => Math.abs(x.pH - startPh) > 0.3 || x.stage === 'done', 60000);
    assert.ok(s.particles > 0, 'the reaction shows bubbles and froth');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('preferences survive a reload in browser storage', async () => {
    const { context, page } = await openBench(browser, server.url);
    const saved = await page.evaluate(() => Module.ccall('bench_pref_set_int', 'number', ['string', 'number'], ['Volume', 3]));
    assert.equal(saved, 1);
    assert.match(await page.evaluate(() => localStorage.getItem('chemistry-bench.preferences')), /Volume/);
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.benchFirstFrame);
    const read = await page.evaluate(() => Module.ccall('bench_pref_int', 'number', ['string', 'number'], ['Volume', -1]));
    assert.equal(read, 3);
    await context.close();
  });

  test('sound plays once the page has been touched', async () => {
    const { context, page } = await openBench(browser, server.url, { ...phone });
    await page.touchscreen.tap(200, 200);
    const s = await waitForState(page, (x) => x.audio === 'running', 10000);
    assert.equal(s.audio, 'running');
    await context.close();
  });
});
