// The layout, its motion, and how it stands up to text and pictures from outside.

import assert from "node:assert/strict";
import { test } from "node:test";
import { AVATAR_ORIGIN, eventually } from "./harness.js";
import {
  ScriptedNative,
  account,
  available,
  checked,
  missing,
  refuse,
  status,
  upToDate,
  wow,
} from "./scripted-native.js";
import { open, stage } from "./stage.js";

/** Left, top, width and height, in whole pixels. */
const LAYOUT = {
  ".window": [0, 0, 1000, 640],
  h1: [-4, 68, 351, 176],
  "#primary": [27, 266, 290, 93],
  "#update-tab": [57, 319, 230, 68],
  ".groups": [0, 459, 1000, 101],
  "#components": [234, 459, 754, 101],
  "#account-card": [22, 569, 255, 56],
  "#choose-wow": [297, 573, 487, 49],
  "#channel": [804, 573, 180, 49],
};

const boxOf = (page, selector) =>
  page.$eval(selector, (element) => element.getBoundingClientRect().toJSON());

async function assertLayout(page, scale = 1) {
  for (const [selector, expected] of Object.entries(LAYOUT)) {
    const { x, y, width, height } = await boxOf(page, selector);
    const actual = [x, y, width, height].map((length) => length / scale);
    const matches = actual.every((length, index) => Math.abs(length - expected[index]) < 1);
    assert.ok(matches, `${selector} is at ${actual.join(", ")}`);
  }
}

test("the composition fills the window and scales as a unit", async (t) => {
  const { page } = await stage(t);
  await page.waitForLoadState("load");
  await assertLayout(page);
  await page.setViewportSize({ width: 500, height: 320 });
  await assertLayout(page, 0.5);
});

test("text from outside stays text, and stays in its place", async (t) => {
  const hostile = `<img src="x" class="injected"><b class="injected">${"W".repeat(5000)}`;
  const app = await stage(t, {
    status: status({ account: account({ name: hostile }), wow: wow(hostile) }),
    check: checked([missing(hostile), upToDate("Marrowbys")], { release: hostile }),
    sync: refuse(hostile),
  });
  const { page } = app;
  await page.waitForLoadState("load");
  await app.click("#primary");
  await app.click(".group");

  await app.sees({
    account: hostile,
    folder: hostile,
    error: hostile,
    items: ["Core", hostile],
    revision: hostile.slice(0, 10),
  });
  assert.equal(await page.locator(".injected").count(), 0);
  await assertLayout(page);

  const containers = {
    "#account-name": "#account-card",
    ".path": "#choose-wow",
    ".folder .seal": "#choose-wow",
    "#components li:last-child span": "#components",
    "#error": ".window",
  };
  for (const [inner, outer] of Object.entries(containers)) {
    const [part, whole] = [await boxOf(page, inner), await boxOf(page, outer)];
    const across = part.left >= whole.left && part.right <= whole.right;
    assert.ok(across && part.top >= whole.top && part.bottom <= whole.bottom, inner);
  }
  // It is the beginning of a path that is cut off.
  const [path, slot] = [await boxOf(page, "#wow-path"), await boxOf(page, ".path")];
  assert.ok(path.left < slot.left && Math.abs(path.right - slot.right) < 1);
});

test("the sound drawing is drawn in a colour of its own, on and muted", async (t) => {
  const { page } = await open(t, new ScriptedNative());
  const drawing = () =>
    page.$$eval("#sound path", (paths) =>
      paths
        .filter((path) => path.checkVisibility())
        .map((path) => {
          const { fill, stroke } = getComputedStyle(path);
          return [path.classList.value || "speaker", fill, stroke];
        }),
    );
  const own = "rgb(242, 216, 166)";
  assert.deepEqual(await drawing(), [
    ["speaker", own, "none"],
    ["waves", "none", own],
  ]);
  await page.click("#sound");
  assert.deepEqual(await drawing(), [
    ["speaker", own, "none"],
    ["muted", "none", own],
  ]);
});

test("an avatar that cannot be shown gives way to the emblem", async (t) => {
  const app = await stage(t, { status: status({ account: null }) });
  const { page, problems } = app;
  assert.equal(await page.getAttribute("#avatar", "src"), null);
  await page.route(`${AVATAR_ORIGIN}/broken.png`, (route) => route.fulfill({ body: "no picture" }));

  const shown = () =>
    page.$eval("#avatar", (img) => img.complete && img.naturalWidth > 0 && img.getAttribute("src"));
  const cases = [
    [`${AVATAR_ORIGIN}/broken.png`, "assets/waypost.webp"],
    [`${AVATAR_ORIGIN}/good.png`, `${AVATAR_ORIGIN}/good.png`],
    ["", "assets/waypost.webp"],
    ["https://elsewhere.invalid/refused.png", "assets/waypost.webp"],
  ];
  for (const [image, expected] of cases) {
    await app.reset({ status: status({ account: account({ image }) }) });
    await eventually(shown, expected);
  }
  await eventually(() => problems.some((text) => text.startsWith("Policy violation")), true);
  for (const problem of problems.splice(0)) assert.match(problem, /elsewhere\.invalid/);
});

test("with reduced motion nothing moves, and without it the page does", async (t) => {
  const app = await stage(t, { update_launcher: available() });
  await app.page.evaluate(() => {
    window.motion = new Set();
    addEventListener("animationstart", (event) => window.motion.add(event.animationName));
    addEventListener("transitionrun", (event) => window.motion.add(event.propertyName));
  });
  // The events catch what starts and ends between two looks. What runs on the compositor may
  // report its start frames late, so each look also takes what is running at that moment.
  const drawn = () =>
    app.page.evaluate(async () => {
      for (const _ of [1, 2]) await new Promise(requestAnimationFrame);
      for (const running of document.getAnimations()) {
        window.motion.add(running.animationName ?? running.transitionProperty);
      }
      return [...window.motion];
    });

  async function motionOfATour() {
    const check = app.native.hold("check");
    await app.emit("updates-due", null, "check");
    await drawn();
    check.resolve(checked([upToDate("Marrowbys")]));
    await app.settled();
    await app.click(".group");
    await drawn();
    const install = app.native.hold("update_launcher");
    await app.click("#update-action", "update_launcher");
    await drawn();
    install.resolve(available());
    await app.settled();
    return drawn();
  }

  assert.deepEqual(await motionOfATour(), []);
  await app.page.emulateMedia({ reducedMotion: "no-preference" });
  const motion = await motionOfATour();
  for (const name of ["checking", "glint", "left", "transform"]) {
    assert.ok(motion.includes(name), name);
  }
});
