// The life of an installation: first install, update, repair, tiers, channels and local mode.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { describe, test } from "node:test";
import { canarySuite, filesOf, stableSuite } from "../tools/stand-in/service/suite.js";
import {
  BLOBS,
  FOREIGN_FILES,
  MANIFESTS,
  publish,
  serviceWithReleases,
  signedInPlayer,
} from "./support/addons.js";
import { gameFolder, readTree, temporaryFolder, writeTree, sha256 } from "./support/fixtures.js";
import { startLauncher } from "./support/headless.js";
import { toTargetPath } from "./support/target.js";

const sorted = (object) => Object.entries(object).sort(([a], [b]) => (a < b ? -1 : 1));

/** Byte for byte, with nothing left in the staging folder. */
function assertFolder(game, files) {
  const expected = { ...FOREIGN_FILES, ".waypost-install.lock": "", ...files };
  assert.deepEqual(readTree(game.addonsDir), expected);
}

function historyOf(launcher, game) {
  const name = `installs-${sha256(toTargetPath(game.addonsDir))}.json`;
  return JSON.parse(fs.readFileSync(path.join(launcher.dataDir, name)));
}

const states = ({ plan }) =>
  Object.fromEntries(plan.addons.map(({ name, state }) => [name, state]));

/** The reports of a first install: one before each add-on, and one after each file. */
function expectedProgress(suite, tier) {
  const sizes = Object.values(filesOf(suite, tier)).map((text) => Buffer.byteLength(text));
  const totals = { filesTotal: sizes.length, bytesTotal: sizes.reduce((a, b) => a + b) };
  const done = { filesDone: 0, bytesDone: 0 };
  return sorted(suite.addons).flatMap(([addon, { files, tier: needed }]) => {
    const reports = [{ addon, ...done, ...totals }];
    for (const [, text] of needed === tier ? sorted(files) : []) {
      done.filesDone += 1;
      done.bytesDone += Buffer.byteLength(text);
      reports.push({ addon, ...done, ...totals });
    }
    return reports;
  });
}

describe("add-ons", { concurrency: 3 }, () => {
  test("the player is led from nothing to a first install", async (t) => {
    const service = await serviceWithReleases(t);
    const game = gameFolder(t);
    writeTree(game.addonsDir, FOREIGN_FILES);
    const launcher = startLauncher(t, { service });
    const choose = (folder) =>
      Promise.all([launcher.pickNext(folder), launcher.call("choose_wow")]);

    assert.equal(
      JSON.stringify(await launcher.call("status")),
      '{"version":"0.2.13","account":null,"accountError":null,"wow":null,"channel":"stable",' +
        '"canInstall":true,"localAvailable":false}',
    );
    assert.match(await launcher.refusal("check"), /^The launcher could not find .* its folder\.$/);
    assert.equal(await launcher.refusal("sync"), "Choose a game folder");
    assert.equal(
      await launcher.refusal("set_channel", { channel: "local" }),
      "Choose a game folder first",
    );

    const title = "Choose World of Warcraft or its _forever_ folder";
    assert.deepEqual(await choose(null), [{ title, start: null }, null]);
    await assert.rejects(choose(game.addonsDir), { message: /^Choose the _forever_ folder with/ });
    assert.deepEqual(readTree(launcher.dataDir), {});

    const [root, addonsDir, executable] = [game.root, game.addonsDir, game.executable].map(
      toTargetPath,
    );
    const [, wow] = await choose(path.dirname(game.root));
    assert.deepEqual(wow, { branch: "forever", root, addonsDir, executable });
    assert.deepEqual(await choose(null), [{ title, start: root }, null]);
    assert.equal(await launcher.refusal("check"), "Sign in to continue");

    await launcher.signIn("free");
    const checked = await launcher.call("check");
    assert.deepEqual(Object.keys(checked), ["revisions", "release", "channel", "tier", "plan"]);
    assert.equal(checked.release, "1.4.0+2026.12");
    assert.match(checked.revisions.join(), /^[0-9a-f]{40},[0-9a-f]{40}$/);
    assert.deepEqual(readTree(game.addonsDir), FOREIGN_FILES, "a check changes nothing");

    const synced = await launcher.call("sync");
    const files = filesOf(stableSuite(), "free");
    assertFolder(game, files);
    assert.deepEqual(synced.revisions, checked.revisions);
    assert.equal(states(synced).Marrowbys, "upToDate");
    assert.equal(states(synced).Marrowbys_Auction, "locked");
    assert.deepEqual(launcher.payloads("sync-progress"), expectedProgress(stableSuite(), "free"));

    // Each content once, in the plan's order, over one connection, and kept for the next time.
    const contents = new Map(
      sorted(stableSuite().addons)
        .filter(([, { tier }]) => tier === "free")
        .flatMap(([, addon]) => sorted(addon.files).map(([, text]) => [sha256(text), text])),
    );
    const downloads = service.requestsTo(BLOBS);
    assert.deepEqual(
      downloads.map(({ params }) => params.sha256),
      [...contents.keys()],
    );
    assert.equal(new Set(downloads.map(({ connection }) => connection)).size, 1);
    assert.deepEqual(readTree(path.join(launcher.dataDir, "blobs")), Object.fromEntries(contents));

    const { installedAt, ...record } = historyOf(launcher, game).Marrowbys;
    const digests = sorted(stableSuite().addons.Marrowbys.files).map(([name, text]) => [
      name,
      sha256(text),
    ]);
    const digest = sha256(JSON.stringify(Object.fromEntries(digests)));
    assert.deepEqual(record, { release: "1.4.0+2026.12", previous: null, digest });
    assert.ok(Math.abs(installedAt - Date.now() / 1000) < 3600);
  });

  test("an update, a repair and the loss of Pro change what they must and no more", async (t) => {
    const { service, game, launcher } = await signedInPlayer(t, "pro");
    const downloadsOf = async (command) => {
      const earlier = service.requestsTo(BLOBS).length;
      await launcher.call(command);
      return service
        .requestsTo(BLOBS)
        .slice(earlier)
        .map(({ params }) => params.sha256);
    };
    await launcher.call("sync");
    const first = historyOf(launcher, game);
    const mine = { "Marrowbys/Settings.lua": "-- edited", "Marrowbys/Notes/Mine.lua": "-- notes" };
    writeTree(game.addonsDir, { ...mine, "Marrowbys/Stray.lua": "-- goes" });

    const next = { ...stableSuite(), release: "1.4.1" };
    next.addons.Marrowbys.files["Settings.lua"] = "-- a new default";
    next.addons.Marrowbys_Questing.files["Main.lua"] = "-- mended";
    delete next.addons.Marrowbys_Questing.files["LICENSE.txt"];
    publish(t, service, "stable", next);
    assert.deepEqual(await downloadsOf("sync"), [sha256("-- mended")]);
    assertFolder(game, { ...filesOf(next), ...mine });
    const updated = historyOf(launcher, game);
    assert.equal(updated.Marrowbys_Questing.release, "1.4.1+2026.12");
    assert.equal(updated.Marrowbys_Questing.previous, "1.4.0+2026.12");
    assert.deepEqual(updated.Marrowbys_Data, first.Marrowbys_Data);

    // Two damaged files: the cache mends one, and its entry for the other is damaged too.
    const spoilt = sha256("-- mended");
    writeTree(game.addonsDir, {
      "Marrowbys_Data/Roads.lua": "",
      "Marrowbys_Questing/Main.lua": "-- meNded",
    });
    writeTree(launcher.dataDir, { [`blobs/${spoilt}`]: "-- rotten" });
    assert.deepEqual(await downloadsOf("sync"), [spoilt]);
    assertFolder(game, { ...filesOf(next), ...mine });
    assert.equal(readTree(launcher.dataDir)[`blobs/${spoilt}`], "-- mended");
    assert.equal(historyOf(launcher, game).Marrowbys_Questing.previous, null);

    service.accounts.pro.tier = "free";
    assert.deepEqual(await downloadsOf("sync"), []);
    assertFolder(game, { ...filesOf(next, "free"), ...mine });
    assert.ok(!("Marrowbys_Auction" in historyOf(launcher, game)));
    assert.equal(launcher.stderr, "");
  });

  test("Canary is for those who have it, and there is a way back", async (t) => {
    const { service, game, launcher } = await signedInPlayer(t, "canary");
    const channel = async () => (await launcher.call("status")).channel;
    await launcher.call("sync");

    assert.equal(await launcher.call("set_channel", { channel: "beta" }), null);
    assertFolder(game, filesOf(canarySuite()));
    assert.equal(await channel(), "beta");
    const checked = await launcher.call("check");
    assert.deepEqual([checked.release, checked.revisions[1]], ["1.5.0-rc.1", null]);

    const restore = service.override("GET", "/v1/launcher/me", { status: 503 });
    const { account, accountError, channel: kept } = await launcher.call("status");
    assert.deepEqual(
      [account, accountError, kept],
      [null, "Marrowby’s Waypost answered with HTTP 503", "beta"],
    );
    restore();

    service.accounts.canary.beta = false;
    assert.equal(await channel(), "stable");
    assert.equal((await launcher.call("check")).channel, "stable");
    assert.equal(
      await launcher.refusal("set_channel", { channel: "beta" }),
      "Canary access required",
    );

    service.accounts.canary.beta = true;
    await launcher.call("set_channel", { channel: "stable" });
    assert.equal(await channel(), "stable");
    // The add-on that only Canary has is none of the stable release's business.
    const { Marrowbys_Events } = canarySuite().addons;
    assertFolder(game, filesOf({ addons: { ...stableSuite().addons, Marrowbys_Events } }));
  });

  test("local mode deploys a workspace until a signed release is back", async (t) => {
    const { service, game, launcher } = await signedInPlayer(t, "free");
    const enter = () => launcher.call("set_channel", { channel: "local" });
    await launcher.call("sync");
    await assert.rejects(enter(), {
      message: /^Run vrk run deploy-dev first \(.+ \(os error 2\)\)$/,
    });

    const workspace = temporaryFolder(t);
    const [source, built] = ["source", "built"].map((name) =>
      toTargetPath(path.join(workspace, name)),
    );
    writeTree(game.addonsDir, { ".waypost-workspace.json": '{"source": "x"}' });
    await assert.rejects(enter(), { message: "missing field `built` at line 1 column 15" });

    const pointer = { ".waypost-workspace.json": JSON.stringify({ source, built: [built] }) };
    writeTree(game.addonsDir, pointer);
    const describeAddons = (...addons) =>
      writeTree(workspace, { "source/manifest.json": JSON.stringify({ interface: 1, addons }) });
    for (const names of [
      [],
      ["Marrowbys", "Other Maker"],
      ["Marrowbys_a/../../b"],
      ["marrowbys_A"],
    ]) {
      describeAddons(...names.map((name) => ({ name, source: "built" })));
      await assert.rejects(enter(), { message: "Invalid local add-on name" });
    }

    describeAddons(
      { name: "Marrowbys", source: "lua", preserveFiles: ["Settings.lua"] },
      { name: "Marrowbys_Data", source: "generated", tier: "pro" },
    );
    writeTree(workspace, {
      "built/Marrowbys/Main.lua": "-- mine",
      "source/Marrowbys_Data/Roads.lua": "-- made",
    });
    const [requests, events] = [service.requests.length, launcher.events.length];
    await enter();
    assert.deepEqual([service.requests.length, launcher.events.length], [requests, events]);

    const record = '{"commit":"local","dirty":true,"state":"complete"}';
    const { Marrowbys, Marrowbys_Data: _, ...others } = stableSuite().addons;
    const localFiles = {
      ...filesOf({ addons: others }, "free"),
      ...pointer,
      ".waypost-local": "local",
      "Marrowbys/Main.lua": "-- mine",
      "Marrowbys/Settings.lua": Marrowbys.files["Settings.lua"],
      "Marrowbys/.marrowbys-deploy.json": record,
      "Marrowbys_Data/Roads.lua": "-- made",
      "Marrowbys_Data/.marrowbys-deploy.json": record,
    };
    assertFolder(game, localFiles);
    const { channel, localAvailable } = await launcher.call("status");
    assert.deepEqual([channel, localAvailable], ["local", true]);
    assert.equal(await launcher.refusal("check"), "Local development is active");
    assert.equal(
      await launcher.refusal("sync"),
      "Leave Local mode and close WoW before installing",
    );

    const restore = service.override("GET", MANIFESTS, { status: 500 });
    await launcher.refusal("set_channel", { channel: "stable" });
    assertFolder(game, localFiles);
    restore();
    await launcher.call("set_channel", { channel: "stable" });
    assertFolder(game, { ...filesOf(stableSuite(), "free"), ...pointer });
  });

  test("a data folder that cannot be written costs the cache and the history only", async (t) => {
    const { game, launcher } = await signedInPlayer(t, "free");
    const history = `installs-${sha256(toTargetPath(game.addonsDir))}.json`;
    writeTree(launcher.dataDir, {
      blobs: "a file in the way",
      [`${history}/a folder`]: "in the way",
    });
    await launcher.call("sync");
    assertFolder(game, filesOf(stableSuite(), "free"));
    await launcher.stop();
    assert.match(launcher.stderr, /^quillmere-launcher: could not store install history: .+\r?\n$/);
  });

  test("a call that is not understood does nothing", async (t) => {
    const launcher = startLauncher(t, { service: await serviceWithReleases(t) });
    const invalid = "invalid args `channel` for command `set_channel`: ";
    for (const [command, args, sentence] of [
      ["Status", {}, "Command Status not found"],
      ["set_channel", {}, `${invalid}command set_channel missing required key channel`],
      [
        "set_channel",
        { channel: "Canary" },
        `${invalid}unknown variant \`Canary\`, expected one of \`stable\`, \`beta\`, \`local\``,
      ],
    ]) {
      assert.equal(await launcher.refusal(command, args), sentence);
    }
  });
});
