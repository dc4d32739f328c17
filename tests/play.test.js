// Play, the watcher and the journal, with real processes. The watcher looks every two seconds and
// Battle.net takes up to fifteen to count as ready, so the scenarios all run at once.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { describe, test } from "node:test";
import {
  gameFolder,
  readTree,
  standInService,
  waitUntil,
  writeTree,
  sha256,
} from "./support/fixtures.js";
import { standInBattleNet, standInGame } from "./support/game.js";
import { startLauncher } from "./support/headless.js";
import { playedFile, ring, savedVariables } from "./support/saved-variables.js";

const RECORDING = "/v1/launcher/recording";
const FAILED = "Sync failed. You can share manually.";
const STOPPED = "Sync stopped because the session changed.";

const savedFile = (account) => `WTF/Account/${account}/SavedVariables/Marrowbys.lua`;

/** A signed-in launcher that has seen the game start. */
async function playing(t) {
  const service = await standInService(t);
  const game = standInGame(t);
  const launcher = startLauncher(t, { service, game });
  await launcher.signIn();
  await game.start();
  await launcher.waitForEvent("game-running");
  return { service, game, launcher, uploads: () => service.requestsTo(RECORDING) };
}

/** Has the service do `action` before it answers the next request of that kind. */
function beforeAnswering(service, method, route, action) {
  const restore = service.override(method, route, async (_, proceed) => {
    restore();
    const answer = await proceed();
    await action();
    return answer;
  });
}

describe("playing", { concurrency: true }, () => {
  test("Play starts Battle.net, then the game, and the journal follows its end", async (t) => {
    const service = await standInService(t);
    const game = standInGame(t);
    const battleNet = await standInBattleNet(t, game);
    const launcher = startLauncher(t, { service, game, env: battleNet.env });
    const { user } = await launcher.signIn();

    assert.equal(await launcher.call("play"), null);
    assert.ok(battleNet.isRunning());
    assert.equal(await launcher.call("game_running"), true);
    assert.equal(
      await launcher.refusal("sync"),
      "Leave Local mode and close WoW before installing",
    );
    assert.equal(
      await launcher.refusal("set_channel", { channel: "stable" }),
      "Close WoW before switching channels",
    );

    const now = Math.floor(Date.now() / 1000);
    const quests = [{ u: 30, q: 783, xp: 40 }, { u: 10, q: 7, title: "Kobold Camp" }, { u: 20 }];
    const chars = {
      "Resting-Stormrage": { rings: { sessions: ring([{ u: now - 86400 }]) } },
      "Wrén-Stormrage": {
        meta: { level: 12, class: "MAGE", guild: "Private" },
        rings: { sessions: ring([{ u: now }]), quests: { max: 3, n: 3, head: 1, items: quests } },
      },
    };
    await game.quit({
      "1234#1": savedVariables({ settings: { "record.sync": true }, journal: { chars } }),
    });
    await launcher.waitForEvent("journal-sync");

    assert.deepEqual(launcher.events, [
      { event: "game-running", payload: true },
      { event: "game-running", payload: false },
      { event: "journal-sync", payload: "Journal sync complete." },
    ]);
    const journal = {
      character: sha256([user.id, "1234#1", "Wrén-Stormrage"].join("\0")),
      class: "MAGE",
      counts: { quests: 3, sessions: 1 },
      events: [
        { category: "quests", q: 783, u: 30, xp: 40 },
        { category: "quests", u: 20 },
        { category: "quests", q: 7, u: 10 },
        { category: "sessions", u: now },
      ],
      level: 12,
    };
    assert.deepEqual(
      service.requestsTo(RECORDING).map(({ body }) => body.toString()),
      [JSON.stringify(journal, null, 2)],
    );
    assert.deepEqual(readTree(path.join(launcher.dataDir, "journal-accounts")), {
      [sha256("1234#1")]: sha256(user.id),
    });
  });

  test("a game that runs from another folder is ignored", async (t) => {
    const other = standInGame(t);
    await other.start();
    const { game, launcher } = await playing(t);
    await game.quit();
    await launcher.waitForEvent("game-running", (running) => !running);
    assert.ok(other.isRunning());
  });

  const twoCharacters = () => ({ A: playedFile(["One", "Two"]) });
  const endings = [
    {
      name: "a switch is off",
      files: () => ({ A: playedFile(["One"], { "record.journal": false }) }),
      outcome: "No eligible journals to sync.",
    },
    {
      name: "the game account is another user's",
      prepare: ({ launcher }) =>
        writeTree(launcher.dataDir, { [`journal-accounts/${sha256("A")}`]: sha256("somebody") }),
      outcome: "Automatic sync skipped because the account changed.",
    },
    {
      name: "the file is nested beyond reason",
      files: () => ({ A: `MarrowbysDB = ${"{".repeat(1e6)}` }),
      outcome: FAILED,
    },
    {
      name: "the game folder is no longer valid",
      prepare: ({ game }) => fs.rmSync(path.join(game.root, ".flavor.info")),
      outcome: STOPPED,
    },
    {
      name: "the game is back",
      prepare: ({ service, game }) =>
        beforeAnswering(service, "GET", "/v1/launcher/me", () => game.start()),
      outcome: STOPPED,
    },
    {
      name: "the game is back after the first upload",
      prepare: ({ service, game, launcher }) =>
        beforeAnswering(service, "POST", RECORDING, async () => {
          await game.start();
          await waitUntil(() => launcher.call("game_running"));
        }),
      outcome: STOPPED,
      sent: 1,
    },
    {
      name: "the service refuses the first upload",
      prepare: ({ service }) => service.override("POST", RECORDING, { status: 500 }),
      outcome: FAILED,
      sent: 1,
    },
  ];
  for (const { name, prepare, files = twoCharacters, outcome, sent = 0 } of endings) {
    test(`the sync ends early when ${name}`, async (t) => {
      const scene = await playing(t);
      prepare?.(scene);
      await scene.game.quit(files());
      assert.equal(await scene.launcher.waitForEvent("journal-sync"), outcome);
      assert.equal(scene.uploads().length, sent);
    });
  }

  test("a new sign-in silences the sync, and the next session is the new user's", async (t) => {
    const { service, game, launcher, uploads } = await playing(t);
    const signedIn = new Promise((resolve) =>
      beforeAnswering(service, "GET", "/v1/launcher/me", () =>
        launcher.signIn("pro").then(resolve),
      ),
    );
    await game.quit(twoCharacters());
    const { user } = await signedIn;

    await game.start();
    await waitUntil(() => launcher.call("game_running"));
    await game.quit({ A: playedFile(["Three"]) });
    await launcher.waitForEvent("journal-sync");
    assert.deepEqual(launcher.payloads("journal-sync"), ["Journal sync complete."]);
    assert.equal(uploads().length, 1);
    assert.deepEqual([...service.recordings.keys()], [user.id]);
  });

  test("journals are listed, shared and withdrawn by hand", async (t) => {
    const service = await standInService(t);
    const game = gameFolder(t);
    const launcher = startLauncher(t, { service, game });
    const owner = service.accounts.free.user.id;
    const refusal = (args) => launcher.refusal("share_journal", { owner, ...args });
    assert.equal(await launcher.refusal("journals"), "Sign in first");
    assert.equal(await refusal(), "Sign in first");

    await launcher.signIn("free");
    writeTree(game.root, { [savedFile("A")]: playedFile(["One", "Two"], { record: false }) });
    const [, journal] = await launcher.call("journals");
    const { character } = journal;
    assert.equal(await refusal({ character: sha256("nobody") }), "Journal not found");
    assert.equal(await refusal({ character, owner: "other" }), "Account changed. Reopen sharing.");
    assert.deepEqual(service.requestsTo(RECORDING), []);
    await launcher.call("share_journal", { owner, character });
    assert.deepEqual(service.recordings.get(owner), journal);

    fs.rmSync(game.root, { recursive: true });
    assert.equal(await launcher.refusal("journals"), "Choose World of Warcraft first");
    await launcher.call("share_journal", { owner });
    assert.equal(service.recordings.size, 0);
  });
});
