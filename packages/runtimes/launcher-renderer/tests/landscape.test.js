import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { after, before, test } from "node:test";
import { launchChromium } from "../../../../tests/support/chromium.js";
import { eventually } from "./harness.js";
import { openLandscape } from "./landscape-alone.js";

const SCENES = ["dawn", "sunset", "night"];

/** Boxes of the canvas, as [x, y, width, height], in which only one thing is ever drawn. */
const COAT = [1440, 560, 40, 40];
const VALLEY_ROAD = [1010, 425, 90, 40];

let browser;
before(async () => (browser = await launchChromium()));
after(() => browser.close());

/** Runs in the page: puts its frames, its clock and its visibility in the hands of the test. */
function installDisplay() {
  const requests = new Map();
  let [now, lastHandle, hidden] = [0, 0, false];
  window.requestAnimationFrame = (callback) => {
    requests.set(++lastHandle, callback);
    return lastHandle;
  };
  window.cancelAnimationFrame = (handle) => requests.delete(handle);
  performance.now = () => now;
  Object.defineProperty(document, "hidden", { get: () => hidden });

  // Every frame begins by clearing the canvas.
  let drawn = 0;
  const { clearRect } = CanvasRenderingContext2D.prototype;
  CanvasRenderingContext2D.prototype.clearRect = function (...box) {
    drawn++;
    clearRect.apply(this, box);
  };

  window.display = {
    pending: () => requests.size,
    setHidden(value) {
      hidden = value;
      document.dispatchEvent(new Event("visibilitychange"));
    },
    /** How many frames `action` draws. */
    framesOf(action) {
      drawn = 0;
      action();
      return drawn;
    },
    refresh(times, interval) {
      for (let n = 0; n < times; n++) {
        now += interval;
        const callbacks = [...requests.values()];
        requests.clear();
        for (const callback of callbacks) callback(now);
      }
    },
  };
}

async function open(t, { prepare, ...options } = {}) {
  const { page, problems, close } = await openLandscape(browser, {
    ...options,
    async prepare(page) {
      await page.addInitScript(installDisplay);
      await prepare?.(page);
    },
  });
  t.after(close);
  return {
    page,
    problems,
    /** Each of these two gives the number of frames that it drew. */
    show: (scene) => page.evaluate((name) => display.framesOf(() => setScene(name)), scene),
    refresh: (times, interval = 50) =>
      page.evaluate((args) => display.framesOf(() => display.refresh(...args)), [times, interval]),
    setHidden: (hidden) => page.evaluate((value) => display.setHidden(value), hidden),
    pending: () => page.evaluate(() => display.pending()),
    picture: async () =>
      createHash("sha256")
        .update(await page.evaluate(() => document.querySelector("canvas").toDataURL()))
        .digest("hex"),
    isPainted: (box) =>
      page.evaluate((box) => {
        const context = document.querySelector("canvas").getContext("2d");
        return context.getImageData(...box).data.some(Boolean);
      }, box),
    needle: () => page.evaluate(() => document.getElementById("needle").style.transform),
  };
}

test("the same clock gives the same picture, however it was reached", async (t) => {
  const [steady, stalling] = [await open(t), await open(t)];
  const seen = new Set();
  for (const scene of SCENES) {
    await steady.show(scene);
    await steady.refresh(14, 50);
    // A late frame moves the clock by a twentieth of a second at most.
    await stalling.refresh(14, 200);
    await stalling.show(scene);
    assert.equal(await stalling.picture(), await steady.picture(), scene);
    seen.add(await steady.picture());
    await Promise.all([steady.refresh(1), stalling.refresh(1)]);
    seen.add(await steady.picture());
  }
  assert.equal(seen.size, 6, "each scene and each moment has a picture of its own");
  assert.deepEqual(steady.problems, []);
});

test("a change of scene switches the plates and draws at once", async (t) => {
  const { page, show, refresh, isPainted } = await open(t);
  // By now a light is on the valley road.
  await refresh(2);
  assert.equal(await show("dawn"), 0);
  for (const [scene, travelling] of [
    ["night", true],
    ["dawn", false],
    ["sunset", true],
  ]) {
    assert.equal(await show(scene), 1);
    assert.equal(await page.getAttribute(".window", "data-time"), scene);
    assert.equal(await isPainted(COAT), travelling, `the traveller at ${scene}`);
    assert.equal(await isPainted(VALLEY_ROAD), travelling, `the route lights at ${scene}`);
  }
});

test("there is one loop, of sixty frames a second at most", async (t) => {
  const { refresh, setHidden, pending } = await open(t);
  for (const hidden of [false, true, false, false]) await setHidden(hidden);
  assert.equal(await pending(), 1);
  assert.equal(await refresh(20, 1000 / 120), 10);
  assert.equal(await refresh(10, 1000 / 60), 10);
});

test("a hidden page draws no frames, and goes on where it stopped", async (t) => {
  const [landscape, neverHidden] = [await open(t), await open(t)];
  await landscape.setHidden(true);
  assert.equal(await landscape.refresh(60, 1000), 0);
  assert.equal(await landscape.pending(), 0);

  await landscape.setHidden(false);
  assert.equal(await landscape.refresh(1, 20), 1);
  await neverHidden.refresh(1, 20);
  assert.equal(await landscape.picture(), await neverHidden.picture());
});

test("reduced motion gives one still frame, without route lights", async (t) => {
  const { page, show, refresh, pending, isPainted, needle } = await open(t, {
    reducedMotion: "reduce",
  });
  assert.equal(await show("night"), 1);
  assert.equal(await refresh(10), 0);
  assert.deepEqual([await isPainted(COAT), await isPainted(VALLEY_ROAD)], [true, false]);

  await page.emulateMedia({ reducedMotion: "no-preference" });
  await eventually(pending, 1);
  assert.equal(await isPainted(VALLEY_ROAD), true);
  assert.match(await needle(), /^rotate\(/);

  await page.emulateMedia({ reducedMotion: "reduce" });
  await eventually(pending, 0);
  assert.equal(await needle(), "");
});

test("a plate that cannot be had leaves out the traveller and nothing else", async (t) => {
  const { page, problems, show, refresh, isPainted } = await open(t, {
    async prepare(page) {
      await page.route("**/night.webp", (route) => route.abort());
      await page.route("**/sunset.webp", (route) => route.fulfill({ body: "not a picture" }));
    },
  });
  for (const scene of ["night", "sunset"]) {
    await show(scene);
    assert.equal(await refresh(1), 1);
    assert.deepEqual([await isPainted(COAT), await isPainted(VALLEY_ROAD)], [false, true], scene);
  }
  assert.deepEqual(
    problems.filter((text) => !text.startsWith("Failed to load resource")),
    [],
  );

  // He appears as soon as it does arrive, without waiting for a frame.
  await page.evaluate(() => (document.getElementById("sunset").src = "assets/sunset.webp?again"));
  await eventually(() => isPainted(COAT), true);
});

test("without a drawing context the plates still change", async (t) => {
  const { page, problems, show, pending } = await open(t, {
    prepare: (page) =>
      page.addInitScript(() => (HTMLCanvasElement.prototype.getContext = () => null)),
  });
  await show("night");
  assert.equal(await page.getAttribute(".window", "data-time"), "night");
  assert.deepEqual([await pending(), problems], [0, []]);
});

test("the needle follows the pointer the shorter way round, then sways again", async (t) => {
  const { page, refresh, needle } = await open(t);
  const { x, y, width, height } = await page.locator("#needle").boundingBox();
  const moves = [
    { dx: 100, dy: 0, frames: 25, angle: Math.PI / 2 },
    { dx: -5, dy: 0, frames: 10, angle: Math.PI / 2 },
    { dx: 20, dy: 100, frames: 25, angle: Math.PI - 0.2 },
    { dx: -20, dy: 100, frames: 25, angle: Math.PI + 0.2 },
    { dx: 0, dy: 0, frames: 45, angle: 0.64 },
  ];
  for (const { dx, dy, frames, angle } of moves) {
    await page.mouse.move(x + width / 2 + dx, y + height / 2 + dy);
    await refresh(frames);
    const actual = parseFloat((await needle()).slice("rotate(".length));
    assert.ok(Math.abs(actual - angle) < 0.08, `towards ${dx}, ${dy}: ${actual}, not ${angle}`);
  }
});
