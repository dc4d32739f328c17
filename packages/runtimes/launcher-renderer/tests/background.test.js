// What happens without a press: start-up, refreshes that overlap actions, and the session check.

import assert from "node:assert/strict";
import { test } from "node:test";
import { eventually } from "./harness.js";
import {
  ScriptedNative,
  account,
  checked,
  missing,
  refuse,
  status,
  wow,
} from "./scripted-native.js";
import { open, stage } from "./stage.js";

const ANOTHER_USER = status({ account: account({ id: "2", name: "Odo Brandt" }) });

/** Stops the page's timers, so that only `page.clock.runFor` moves them. */
async function stopClock(page) {
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(3_600_000);
}

/**
 * Each corner of the frame and each window button: whether it shows, and whether a press at its
 * centre reaches it. The overlay lies under both, and never catches a press itself.
 */
const overOverlay = (page) =>
  page.$$eval(".frame i, .winButtons button", (elements) =>
    elements.map((element) => {
      const { x, y, width, height } = element.getBoundingClientRect();
      const hit = document.elementFromPoint(x + width / 2, y + height / 2);
      const shows = element.checkVisibility({ visibilityProperty: true });
      return [element.id || "corner", shows, element.contains(hit)];
    }),
  );

/** The frame takes no press; a button takes its own, unless the panel holds the controls back. */
const shownOverOverlay = ({ holding }) => [
  ...Array(4).fill(["corner", true, false]),
  ...["sound", "minimize", "close"].map((id) => [id, true, !holding]),
];

const overlayStage = (page) =>
  page.evaluate(() => {
    const overlay = document.getElementById("loading");
    if (document.querySelector(".window").inert) return "holding";
    return overlay.hidden ? "gone" : overlay.className;
  });

test("the overlay holds the controls for 650 to 1400 ms, whatever the status does", async (t) => {
  const cases = [
    { fadesAt: 650, decode: "Promise.resolve()" },
    { fadesAt: 1400, decode: "new Promise(() => {})" },
  ];
  for (const { fadesAt, decode } of cases) {
    const native = new ScriptedNative();
    native.hold("status");
    const { page } = await open(t, native, {
      waitForOverlay: false,
      async prepare(page) {
        await stopClock(page);
        await page.addInitScript(`HTMLImageElement.prototype.decode = () => ${decode}`);
      },
    });
    await page.evaluate(() => document.fonts.ready.then(() => {}));
    const stages = [];
    for (const milliseconds of [fadesAt - 1, 1, 499, 1]) {
      await page.clock.runFor(milliseconds);
      stages.push(await overlayStage(page));
    }
    assert.deepEqual(stages, ["holding", "done", "done", "gone"]);
    assert.equal(await page.textContent("#primary"), "Checking…");
  }
});

test("before the overlay is first drawn, the frame and window buttons show above it", async (t) => {
  const { page } = await open(t, new ScriptedNative(), {
    waitForOverlay: false,
    prepare: stopClock,
  });
  await eventually(() => page.evaluate(() => document.querySelector(".window").inert), true);
  assert.ok(await page.isVisible("#loading:not([data-drawn], .done)"));
  assert.deepEqual(await overOverlay(page), shownOverOverlay({ holding: true }));
});

test("without its global object the page stops under the overlay, buttons above it", async (t) => {
  const { page, problems } = await open(t, null, { waitForOverlay: false });
  await eventually(() => problems.length, 1);
  assert.match(problems.pop(), /global script object is missing/);
  assert.ok(await page.isVisible("#loading:not([data-drawn], .done)"));
  assert.deepEqual(await overOverlay(page), shownOverOverlay({ holding: false }));
});

test("failures that nobody asked about go to the console, and the page works on", async (t) => {
  const breakShell = (page) =>
    page.addInitScript(() => {
      window.__shell__.events.listen = (name) => Promise.reject(`No ${name}.`);
      window.__shell__.window.close = () => Promise.reject("No closing.");
    });
  const app = await stage(t, { game_running: refuse("No answer.") }, { prepare: breakShell });
  await app.click("#close");
  await app.focusWindow();
  await app.sees({ primary: "Play", error: null });
  assert.deepEqual(app.problems.splice(0).sort(), [
    "No answer.",
    "No closing.",
    "No desktop-progress.",
    "No game-running.",
    "No sync-progress.",
    "No updates-due.",
  ]);

  // After Play, the same read is part of the player's action.
  await app.click("#primary");
  await app.sees({ primary: "Play", error: "No answer." });
});

test("a refresh that an action overtakes changes nothing", async (t) => {
  const app = await stage(t);
  const lateAnswers = [
    ["status", (held) => held.resolve(status({ account: null }))],
    ["status", (held) => held.reject("Too late.")],
    ["check", (held) => held.resolve(checked([missing("Marrowbys")]))],
    ["check", (held) => held.reject("Too late.")],
  ];
  for (const [command, answer] of lateAnswers) {
    const held = app.native.hold(command);
    await app.click("#check-updates", command);
    await app.sees({ primary: "Play", tab: "(Checking…)", tone: "checking" });
    app.native.takeCalls();

    await app.emit("updates-due", null, command);
    await app.click("#primary", command);
    await app.sees({ tab: "All up to date" });
    answer(held);
    await app.settled();
    await app.sees({ primary: "Play", tab: "All up to date", error: null }, command);
    assert.deepEqual(app.native.takeCalls(), ["play", "game_running"]);
  }
});

test("during an action, checks are dropped and the game's state is kept", async (t) => {
  const app = await stage(t, { check: checked([missing("Marrowbys")]) });
  const sync = app.native.hold("sync");
  await app.click("#primary", "sync");
  await app.emit("updates-due", null, "sync");
  await app.focusWindow("sync");
  await app.emit("game-running", true, "sync");
  await app.sees({ primary: "(Installing…)" });

  sync.reject("Close WoW.");
  await app.settled();
  await app.sees({ primary: "(Running)", error: "Close WoW." });
  assert.deepEqual(app.native.takeCalls(), ["sync", "game_running"]);
});

test("the session check", async (t) => {
  const app = await stage(t);
  const NOT_INSTALLED = { check: checked([missing("Marrowbys")]) };

  await t.test("drops the plan at once when the session changed, then refreshes", async () => {
    const cases = [
      [status({ account: null }), { primary: "Sign in", account: null }],
      [ANOTHER_USER, { primary: "Play", account: "Odo Brandt" }],
      [status({ channel: "beta" }), { primary: "Play", channel: "Canary" }],
    ];
    for (const [changed, screen] of cases) {
      await app.reset(NOT_INSTALLED);
      app.native.script({ status: changed });
      const desktopCheck = app.native.hold("update_launcher");
      await app.focusWindow("update_launcher");
      await app.sees({ ...screen, tab: "(Checking…)", subtitles: ["Checking…", "Checking…"] });
      desktopCheck.resolve({ state: "current" });
      await app.settled();
      await app.sees({ ...screen, desktop: "Desktop v0.2.13 · Up to date" });
    }
  });

  await t.test("leaves the page alone otherwise", async () => {
    await app.reset(NOT_INSTALLED);
    const answers = [
      status({ account: account({ name: "Renamed" }), wow: wow("D:\\Elsewhere") }),
      status({ account: null, accountError: "Offline." }),
      refuse("No disk."),
    ];
    for (const answer of answers) {
      app.native.script({ status: answer });
      await app.focusWindow();
      await app.sees({ primary: "Install", account: "Tamsin Reed", error: null });
      assert.deepEqual(app.native.takeCalls(), ["game_running", "status"]);
    }
    assert.deepEqual(app.problems.splice(0), ["No disk."]);
  });

  await t.test("runs once at a time, and yields to an action or a refresh", async () => {
    for (const overtaker of ["#primary", "#check-updates"]) {
      await app.reset();
      const held = app.native.hold("status");
      await app.focusWindow("status");
      await app.focusWindow("status");
      assert.deepEqual(app.native.takeCalls(), ["game_running", "status", "game_running"]);

      await app.click(overtaker, "status");
      app.native.takeCalls();
      held.resolve(ANOTHER_USER);
      await app.settled();
      await app.sees({ account: "Tamsin Reed" });
      assert.deepEqual(app.native.takeCalls(), [], overtaker);
    }
  });
});

test("the session is checked every minute, but only while signed in", async (t) => {
  const app = await stage(t, {}, { prepare: stopClock, waitForOverlay: false });
  async function callsWithin(milliseconds) {
    await app.page.clock.runFor(milliseconds);
    await app.settled();
    return app.native.takeCalls();
  }
  assert.deepEqual(await callsWithin(59_999), []);
  assert.deepEqual(await callsWithin(1), ["status"]);
  assert.deepEqual(await callsWithin(60_000), ["status"]);
  await app.reset({ status: status({ account: null }) });
  assert.deepEqual(await callsWithin(60_000), []);
});
