// What the page offers in each state, what a press runs, and what it does with a rejection.

import assert from "node:assert/strict";
import { test } from "node:test";
import {
  GAME_FOLDER,
  account,
  available,
  checked,
  locked,
  lockedOnDisk,
  missing,
  outdated,
  refuse,
  status,
  upToDate,
  wow,
} from "./scripted-native.js";
import { stage } from "./stage.js";

const CORE = "Marrowbys";
const QUESTING = "Marrowbys_Questing";
const DESKTOP_CHECK = 'update_launcher {"channel":"stable"}';
const REFRESH = ["status", DESKTOP_CHECK, "check"];

const SIGNED_OUT = { status: status({ account: null }) };
const NOT_INSTALLED = { check: checked([missing(CORE)]) };
const CANARY_ACCESS = { status: status({ account: account({ beta: true }) }) };

test("the big button offers the first rule that applies", async (t) => {
  const app = await stage(t);
  const cases = {
    "no status": {
      script: { status: refuse("No disk.") },
      calls: ["status"],
      screen: {
        primary: "Retry",
        primaryClass: "action",
        scene: "dawn",
        status: "",
        error: "No disk.",
        tab: "Desktop check failed",
        tooltip: "No disk.",
        account: null,
        folder: GAME_FOLDER,
        options: ["(Stable*)"],
        subtitles: ["Check failed", "Check failed"],
      },
    },
    "local development, even signed out": {
      script: { status: status({ channel: "local", account: null }) },
      calls: ["status"],
      screen: {
        primary: "Play",
        error: null,
        options: ["(Stable)", "Local*"],
        desktop: "Desktop v0.2.13 · Updates paused",
        subtitles: ["Local", "Local"],
      },
    },
    "signed out, and no game either": {
      script: { status: status({ account: null, wow: null }) },
      calls: ["status", DESKTOP_CHECK],
      screen: {
        primary: "Sign in",
        primaryClass: "action compact",
        status: "Sign in with Discord",
        subtitles: ["Sign in", "Sign in"],
      },
    },
    "no game": {
      script: { status: status({ wow: null, localAvailable: true }) },
      calls: ["status", DESKTOP_CHECK],
      screen: {
        primary: "Find WoW",
        status: "Select World of Warcraft or _forever_",
        folder: "Choose WoW Forever folder",
        folderValid: "false",
        options: ["(Stable*)", "(Local)"],
        subtitles: ["Locate WoW", "Locate WoW"],
      },
    },
    "an account that could not be read": {
      script: { status: status({ account: null, accountError: "Offline.", channel: "beta" }) },
      calls: ["status", 'update_launcher {"channel":"beta"}'],
      screen: {
        primary: "Play",
        status: "",
        error: "Offline.",
        channel: "Canary",
        options: ["(Stable)", "(Canary*)"],
      },
    },
    "a build that cannot install": {
      script: { status: status({ canInstall: false }), update_launcher: null },
      calls: ["status", DESKTOP_CHECK],
      screen: {
        primary: "Play",
        desktop: "Desktop v0.2.13 · Manual updates only",
        subtitles: ["Unavailable", "Unavailable"],
      },
    },
    "a rejected content check": {
      script: { check: refuse("Bad signature."), update_launcher: available() },
      screen: { primary: "Play", error: "Bad signature.", tab: "Update & restart" },
    },
    "a rejected desktop check": {
      script: { update_launcher: refuse("Timed out.") },
      screen: {
        primary: "Play",
        error: null,
        tone: "failed",
        tooltip: "Desktop check failed · Timed out.",
        tabName: "Desktop check failed · Check for updates",
        desktop: "Desktop v0.2.13 · Check failed",
      },
    },
    "only missing add-ons": {
      script: {
        check: checked([missing(CORE), locked(QUESTING)], {
          downloadFiles: 1,
          downloadBytes: 1536,
        }),
      },
      screen: {
        primary: "Install",
        primaryClass: "action install",
        scene: "dawn",
        detail: "1 file · 2 KB",
        folderValid: "true",
      },
    },
    "a missing and an outdated add-on": {
      script: {
        check: checked([outdated(CORE), missing(QUESTING)], {
          downloadFiles: 2,
          downloadBytes: 1_310_720,
        }),
      },
      screen: { primary: "Update", scene: "night", detail: "2 files · 1.3 MB" },
    },
    "an add-on to remove": {
      script: { check: checked([upToDate(CORE), lockedOnDisk(QUESTING)]) },
      screen: { primary: "Update", detail: "Local changes only" },
    },
    "plain updates": {
      script: { check: checked([outdated(CORE)], { downloadFiles: 2 }) },
      screen: {
        primary: "Play",
        scene: "sunset",
        detail: "",
        tab: "Update add-on",
        tabName: "Install content updates",
      },
    },
    "plain updates beside a launcher update": {
      script: { check: checked([outdated(CORE)]), update_launcher: available() },
      screen: {
        primary: "Update",
        tabName: "Install Waypost v0.3.0 and restart",
        desktop: "Desktop v0.2.13 · v0.3.0 available",
      },
    },
    "nothing to do": {
      script: CANARY_ACCESS,
      screen: {
        primary: "Play",
        status: "",
        tab: "All up to date",
        tooltip: "Check for updates",
        account: "Tamsin Reed",
        options: ["Stable*", "Canary"],
        desktop: "Desktop v0.2.13 · Up to date",
      },
    },
  };
  for (const [name, { script, calls = REFRESH, screen }] of Object.entries(cases)) {
    app.native.script(script);
    await app.emit("updates-due");
    await app.sees(screen, name);
    assert.deepEqual(app.native.takeCalls(), calls, name);
  }
});

// From `script`, the `clicks` call `command`, and the page shows `during` while it waits. Then the
// script becomes `afterwards`: an answer leads to the calls `next` and the screen `done`, and a
// rejection to `nextAfterFailure` and `failed`.
const ACTIONS = {
  "signing in": {
    script: SIGNED_OUT,
    clicks: ["#primary"],
    command: "sign_in",
    during: { primary: "(Checking…)", status: "Continue in your browser…" },
    next: REFRESH,
    done: { primary: "Play", account: "Tamsin Reed" },
    failed: { primary: "Sign in" },
  },
  "signing out": {
    clicks: ["#sign-out"],
    command: "sign_out",
    cues: [],
    during: { status: "Checking your route…" },
    afterwards: SIGNED_OUT,
    next: ["status", DESKTOP_CHECK],
    nextAfterFailure: ["status", DESKTOP_CHECK],
    done: { primary: "Sign in", account: null },
    failed: { primary: "Sign in", account: null },
  },
  "finding the game": {
    script: { status: status({ wow: null }) },
    clicks: ["#primary"],
    command: "choose_wow",
    answer: wow(),
    next: REFRESH,
    done: { primary: "Play", folder: GAME_FOLDER },
    failed: { primary: "Find WoW" },
  },
  "cancelling the folder dialog": {
    clicks: ["#choose-wow"],
    command: "choose_wow",
    during: { folder: `(${GAME_FOLDER})` },
  },
  installing: {
    script: NOT_INSTALLED,
    clicks: ["#primary"],
    command: "sync",
    answer: checked([upToDate(CORE)]),
    cues: ["select", "ready"],
    during: {
      primary: "(Installing…)",
      primaryClass: "action install",
      meter: [false, "", ""],
      subtitles: ["Installing…", "Check failed"],
    },
    done: { primary: "Play", tab: "All up to date" },
    failed: { primary: "Install" },
  },
  "an update from the tab that leaves work": {
    script: { check: checked([outdated(CORE)]) },
    clicks: ["#update-action"],
    command: "sync",
    answer: checked([lockedOnDisk(CORE)]),
    during: { primary: "(Installing…)", primaryClass: "action compact" },
    done: { primary: "Update" },
    failed: { primary: "Play", tab: "Update add-on" },
  },
  "updating the launcher": {
    script: { update_launcher: available() },
    clicks: ["#update-action"],
    command: 'update_launcher {"channel":"stable","install":"0.3.0"}',
    answer: available("0.3.1"),
    during: { primary: "(Installing…)", meter: [false, "", ""] },
    done: { tooltip: "Install Waypost v0.3.1 and restart" },
    failed: { tooltip: "Install Waypost v0.3.0 and restart" },
  },
  "switching channels": {
    script: CANARY_ACCESS,
    clicks: ["#channel", "[value=beta]"],
    command: 'set_channel {"channel":"beta"}',
    cues: ["open", "select"],
    during: { primary: "(Installing…)", channel: "(Stable)", popup: false },
    afterwards: { status: status({ channel: "beta" }) },
    next: ["status", 'update_launcher {"channel":"beta"}', "check"],
    done: { channel: "Canary" },
    failed: { channel: "Stable" },
  },
  playing: {
    clicks: ["#primary"],
    command: "play",
    cues: ["press"],
    during: { primary: "(Starting…)", status: "Starting WoW Forever…", meter: null },
    afterwards: { game_running: true },
    next: ["game_running"],
    done: { primary: "(Running)", status: "WoW Forever is running" },
    failed: { primary: "Play", status: "" },
  },
};

test("each action runs its command, and shows its answer or its rejection", async (t) => {
  const app = await stage(t);

  async function begin({ script, clicks, command, during = {}, afterwards }) {
    await app.reset(script);
    const [name] = command.split(" ");
    const held = app.native.hold(name);
    for (const selector of clicks.slice(0, -1)) await app.click(selector);
    await app.click(clicks.at(-1), name);
    await app.sees({ error: null, ...during });
    assert.deepEqual(app.native.takeCalls(), [command]);
    app.native.script(afterwards);
    return held;
  }

  for (const [name, action] of Object.entries(ACTIONS)) {
    await t.test(name, async () => {
      (await begin(action)).resolve(action.answer ?? null);
      await app.settled();
      await app.sees({ error: null, meter: null, ...action.done });
      assert.deepEqual(app.native.takeCalls(), action.next ?? []);
      assert.deepEqual(await app.takeCues(), action.cues ?? ["select"]);

      (await begin(action)).reject("It went wrong.");
      await app.settled();
      await app.sees({ error: "It went wrong.", meter: null, ...action.failed });
      assert.deepEqual(app.native.takeCalls(), action.nextAfterFailure ?? []);
    });
  }
});

test("Retry recovers from a first status that was rejected", async (t) => {
  const app = await stage(t, { status: refuse("No disk.") });
  await app.sees({ primary: "Retry", error: "No disk.", folderValid: undefined });
  app.native.script();
  await app.click("#primary");
  await app.sees({ primary: "Play", error: null, folderValid: "true" });

  await app.click("#minimize");
  await app.click("#close");
  assert.deepEqual(app.windowRequests, ["minimize", "close"]);
});

test("a running game holds back whatever would touch its files", async (t) => {
  const app = await stage(t, { ...NOT_INSTALLED, game_running: true });
  await app.sees({
    primary: "(Running)",
    tab: "(Updates available)",
    tooltip: "Close WoW to update",
    folder: `(${GAME_FOLDER})`,
    options: ["(Stable*)"],
  });

  app.native.script({ update_launcher: available() });
  await app.click("#check-updates");
  await app.sees({ tab: "(Desktop update)", tooltip: "Close WoW to update Waypost" });

  app.native.script(SIGNED_OUT);
  await app.click("#check-updates");
  await app.sees({ primary: "Sign in", tab: "Check for updates" });

  // An event that was missed is made up for when the window gains focus.
  await app.focusWindow();
  await app.sees({ folder: GAME_FOLDER });
});

test("the meter follows the installation that runs, and no other", async (t) => {
  const app = await stage(t, { ...NOT_INSTALLED, update_launcher: available() });
  const files = (filesDone, filesTotal, bytesDone, bytesTotal) => [
    "sync-progress",
    { addon: CORE, filesDone, filesTotal, bytesDone, bytesTotal },
  ];
  const bytes = (done, total) => ["desktop-progress", [done, total]];

  async function install(selector, command, steps) {
    await app.emit(...files(1, 2, 5, 10));
    await app.emit(...bytes(5, 10));
    const held = app.native.hold(command);
    await app.click(selector, command);
    for (const [event, meter] of steps) {
      await app.emit(...event, command);
      await app.sees({ meter }, JSON.stringify(event));
    }
    held.reject("Stopped.");
    await app.settled();
  }

  await install("#primary", "sync", [
    [bytes(5, 10), [false, "", ""]],
    [files(0, 9, 0, 1_048_575), [true, "0%", "0 KB / 1024 KB"]],
    [files(1, 9, 5, 10), [true, "50%", "1 KB / 1 KB"]],
    [files(0, 0, 0, 0), [false, "", ""]],
    [files(1, 4, 0, 0), [true, "25%", ""]],
    [files(8, 9, 1_048_500, 1_048_576), [true, "99%", "1024 KB / 1.0 MB"]],
  ]);
  await install("#update-action", "update_launcher", [
    [files(1, 2, 5, 10), [false, "", ""]],
    [bytes(4096, 2048), [true, "100%", "4 KB / 2 KB"]],
    [bytes(3_000_000, null), [false, "", "2.9 MB"]],
  ]);
});
