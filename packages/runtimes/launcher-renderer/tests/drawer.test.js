// The group bar and its drawer, in the page.

import assert from "node:assert/strict";
import { test } from "node:test";
import {
  checked,
  locked,
  lockedOnDisk,
  missing,
  outdated,
  refuse,
  upToDate,
} from "./scripted-native.js";
import { stage } from "./stage.js";

const ADD_ON = ".group[data-id='0']";
const GUIDES = ".group[data-id='1']";
const CORE = "Marrowbys";
const ZONES = "Marrowbys_Guides_Zones";
const REVISION = "0123456789abcdef0123456789abcdef01234567";

test("each group sums up its components", async (t) => {
  const app = await stage(t);
  const cases = [
    [[], ["(dim: Check failed)", "(dim: Check failed)"]],
    [
      [upToDate(CORE), locked(ZONES)],
      ["current: Up to date", "dim: Unavailable"],
    ],
    [
      [missing(CORE), outdated(ZONES)],
      ["amber: Ready to install", "amber: Update available"],
    ],
    [
      [upToDate(CORE), missing("Marrowbys_Data"), lockedOnDisk(ZONES)],
      ["amber: Update available", "amber: Update available"],
    ],
  ];
  for (const [addons, groups] of cases) {
    await app.reset({ check: checked(addons) });
    await app.sees({ groups });
  }
  await app.reset({ check: checked([upToDate(CORE), locked(ZONES)]) });
  await app.sees({ subtitles: ["", "Unavailable"] });
});

test("an open group lists its components under its revision", async (t) => {
  const features = [locked("Marrowbys_Character"), upToDate(CORE), upToDate("constructor")];
  const addons = [...features, upToDate(ZONES)];
  const app = await stage(t, { check: checked(addons, { revisions: [REVISION, null] }) });
  const icons = () =>
    app.page.$$eval("#components i", (all) =>
      all.map((icon) => {
        const art = getComputedStyle(icon, "::after");
        return `${art.backgroundImage.match(/([\w-]+)\.webp/)[1]} ${art.backgroundPosition}`;
      }),
    );

  await app.click(ADD_ON);
  await app.sees({
    drawer: "Add-on",
    items: ["Core", "Character, Locked", "constructor"],
    revision: "0123456789",
  });
  assert.equal(await app.page.getAttribute("#revision", "title"), `Revision · ${REVISION}`);
  assert.deepEqual(await icons(), [
    "hearth-tabs 0% 50%",
    "hearth-tabs 100% 50%",
    "components 100% 0%",
  ]);

  await app.click(ADD_ON);
  await app.sees({ drawer: null, revision: "" });
  await app.click(GUIDES);
  await app.sees({ drawer: "Guides", items: ["Zones"], revision: "2.1.0" });
  assert.deepEqual(await icons(), ["components 66.6667% 100%"]);

  await app.reset({ check: checked(addons, { release: "2031.04.17-spring" }) });
  await app.sees({ drawer: "Guides", revision: "2031.04.17" });
  await app.reset({ check: checked([locked(ZONES)]) });
  await app.sees({ items: ["Zones, Locked"], revision: "" });
});

test("the list keeps its scroll position until the plan changes", async (t) => {
  const many = Array.from({ length: 20 }, (_, index) => upToDate(`Marrowbys_Extra_${index}`));
  const app = await stage(t, { check: checked(many) });
  const scrolled = () => app.page.$eval("#components", (list) => list.scrollLeft);
  await app.click(ADD_ON);
  await app.page.$eval("#components", (list) => list.scrollTo(200, 0));

  await app.emit("game-running", true);
  assert.equal(await scrolled(), 200);
  await app.emit("updates-due");
  assert.equal(await scrolled(), 0);
});

test("what closes the drawer, and with which cue", async (t) => {
  const app = await stage(t);
  const keyboardPress = (selector) => app.page.press(selector, "Enter");
  const losePlan = () => {
    app.native.script({ check: refuse("Offline.") });
    return app.emit("updates-due");
  };
  const cases = {
    "its own button": [() => app.click(GUIDES), ["close"], { focus: "Guides" }],
    Escape: [() => app.press("Escape"), ["close"], { focus: "Guides" }],
    "the picture": [() => app.page.mouse.click(700, 200), ["close"]],
    "another button": [() => app.click("#primary"), ["press"]],
    "an action by keyboard": [() => keyboardPress("#primary"), ["press", "close"]],
    "a plan that is lost": [losePlan, []],
    "the channel popup": [() => keyboardPress("#channel"), ["open"], { popup: true }],
    "not the mute button": [() => app.click("#sound"), [], { drawer: "Guides" }],
  };
  for (const [name, [act, cues, screen]] of Object.entries(cases)) {
    await app.reset();
    await app.click(GUIDES);
    await app.click("#components");
    await app.sees({ drawer: "Guides", popup: false }, name);
    assert.deepEqual(await app.takeCues(), ["open"]);

    await act();
    await app.settled();
    await app.sees({ drawer: null, ...screen }, name);
    assert.deepEqual(await app.takeCues(), cues, name);
  }
});
