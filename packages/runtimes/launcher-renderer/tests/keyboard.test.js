// The page without a pointer.

import assert from "node:assert/strict";
import { test } from "node:test";
import { account, checked, missing, status, upToDate, wow } from "./scripted-native.js";
import { stage } from "./stage.js";

/** Presses each key in turn, and checks where the focus went. */
async function walk(app, steps) {
  for (const [key, focus, screen] of steps) {
    await app.press(key);
    await app.sees({ focus, ...screen }, key);
  }
}

test("from signed out to playing with Tab, Enter and Space", async (t) => {
  const app = await stage(t, { status: status({ account: null, wow: null }) });
  const addons = ["Marrowbys", "Marrowbys_Guides_Zones"];
  const toPrimary = ["sound", "minimize", "close", "primary"];
  await walk(
    app,
    toPrimary.map((id) => ["Tab", id]),
  );

  // The button is disabled while its action runs, but the player's place in the page is not lost.
  async function pressPrimary(key, script, primary) {
    app.native.script(script);
    await app.press(key);
    await app.sees({ primary });
    await walk(app, [["Tab", "update-action"]]);
    await app.press("Shift+Tab");
  }
  await pressPrimary("Enter", { status: status({ wow: null }) }, "Find WoW");
  await pressPrimary(
    "Space",
    { choose_wow: wow(), check: checked(addons.map(missing)) },
    "Install",
  );
  await pressPrimary("Enter", { sync: checked(addons.map(upToDate)) }, "Play");
  await pressPrimary("Space", { game_running: true }, "(Running)");

  await app.emit("game-running", false);
  await walk(app, [
    ["Tab", "primary"],
    ["Tab", "update-action"],
    ["Tab", "check-updates"],
    ["Tab", "Add-on"],
    ["Enter", "Add-on", { drawer: "Add-on" }],
    // The other group's button has slid out of the window, and is skipped.
    ["Tab", "sign-out"],
    ["Escape", "Add-on", { drawer: null }],
    ["Tab", "Guides"],
    ["Tab", "sign-out"],
    ["Tab", "choose-wow"],
    ["Tab", "channel"],
  ]);
});

test("the channel popup", async (t) => {
  const app = await stage(t, {
    status: status({ account: account({ beta: true }), localAvailable: true }),
  });
  await app.page.focus("#channel");
  await walk(app, [
    ["ArrowDown", "stable", { popup: true }],
    ["ArrowUp", "local"],
    ["ArrowUp", "beta"],
    ["Escape", "channel", { popup: false }],
    ["ArrowUp", "local", { popup: true }],
    ["ArrowDown", "stable"],
    // The current channel only closes the popup.
    ["Enter", "channel", { popup: false }],
    ["Space", "channel", { popup: true }],
    ["Shift+Tab", "choose-wow", { popup: false }],
    ["Tab", "channel"],
  ]);
  assert.deepEqual(app.native.takeCalls(), []);
  assert.deepEqual(await app.takeCues(), ["open", "open", "open"]);

  await app.emit("game-running", true);
  await walk(app, [["ArrowDown", "channel", { popup: true }]]);

  // Signed out, Stable is disabled and Canary hidden.
  await app.reset({ status: status({ account: null, localAvailable: true }) });
  await walk(app, [
    ["ArrowDown", "local"],
    ["ArrowDown", "local"],
  ]);
  await app.press("Enter");
  assert.equal(app.native.takeCalls()[0], 'set_channel {"channel":"local"}');
});
