// Whatever the service, the disk or another program does, no file is lost and none is unsigned.

import assert from "node:assert/strict";
import { generateKeyPairSync } from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { describe, test } from "node:test";
import { signed } from "../tools/stand-in/service/releases.js";
import { signManifest } from "../tools/stand-in/service/signer.js";
import { canarySuite, filesOf, stableSuite } from "../tools/stand-in/service/suite.js";
import {
  BLOBS,
  FOREIGN_FILES,
  MANIFESTS,
  installedFiles,
  publish,
  signedInPlayer,
  stallDownload,
} from "./support/addons.js";
import { waitUntil, writeTree } from "./support/fixtures.js";
import { startLauncher } from "./support/headless.js";
import { isWindows } from "./support/target.js";

const MINE = { "Marrowbys/Settings.lua": "-- edited", "Marrowbys/Notes/Mine.lua": "-- notes" };

/** An update of the first add-on only. */
function update() {
  const suite = { ...stableSuite(), release: "1.4.1" };
  suite.addons.Marrowbys = canarySuite().addons.Marrowbys;
  return suite;
}

const folderWith = (suite) => ({ ...FOREIGN_FILES, ...filesOf(suite, "free"), ...MINE });

/** A player who has the stable suite with files of their own in it, and is offered `next`. */
async function playerBeforeUpdate(t, next = update()) {
  const player = await signedInPlayer(t, "free");
  await player.launcher.call("sync");
  writeTree(player.game.addonsDir, MINE);
  publish(t, player.service, "stable", next);
  return player;
}

/** Answers with what `edit` makes of a copy of the genuine split delivery. */
const delivering = (edit) => async (_, proceed) => ({
  json: edit(structuredClone((await proceed()).json)),
});
const editing = (edit) => delivering((delivery) => (edit(delivery), delivery));

/** The maker's own signature on a core manifest that `edit` has changed. */
const resigning = (edit) =>
  delivering(({ core }) => (edit(core.addons.Marrowbys.files, core), signed(core)));

const unexpected = (reason) => `Marrowby’s Waypost sent something unexpected (${reason})`;
const forged = "release manifest signature does not verify";
const strangersKey = generateKeyPairSync("ed25519").privateKey;
const entry = { sha256: "0".repeat(64), bytes: 1 };

const hostileManifests = {
  "an edited manifest": [
    delivering(({ core }) => ({ ...core, release: "9" })),
    `the release could not be verified (${forged})`,
  ],
  "a stranger's signature": [
    delivering(({ core }) => signManifest(core, strangersKey)),
    `the release could not be verified (${forged})`,
  ],
  "edited guides": [
    editing(({ guides }) => (guides.addons.Marrowbys_Guides_Dungeons.tier = "free")),
    forged,
  ],
  "another channel": [
    resigning((_, core) => (core.channel = "beta")),
    "expected a stable release, received beta",
  ],
  "guides of another channel": [
    editing((d) => (d.guides = signed({ ...d.guides, channel: "beta" }))),
    "Wrong release channel",
  ],
  "guides for another game version": [
    editing((d) => (d.guides = signed({ ...d.guides, interface: 1 }))),
    "Incompatible guides and add-on",
  ],
  "guides too new": [editing((d) => (d.format = d.maximum + 1)), "Incompatible guides and add-on"],
  "guides too old": [editing((d) => (d.minimum = d.format + 1)), "Incompatible guides and add-on"],
  "no minimum": [editing((d) => (d.minimum = 0)), "Incompatible guides and add-on"],
  "no guides": [editing((d) => (d.guides = d.core)), "Missing release component"],
  "only guides": [editing((d) => (d.core = d.guides)), "Missing release component"],
  "neither shape": [
    { json: {} },
    unexpected("data did not match any variant of untagged enum Delivery"),
  ],
  "an oversized body": [
    { body: " ".repeat(10 * 2 ** 20 + 1) },
    /sent something unexpected \(.*10485760/,
  ],
  "a dropped connection": [{ hangUp: true }, /^could not reach Marrowby’s Waypost \(.+\)$/],
  "a server error": [{ status: 502 }, "Marrowby’s Waypost answered with HTTP 502"],
  "an escaping add-on": [
    resigning((_, core) => (core.addons[".."] = core.addons.Marrowbys)),
    "release path .. escapes the addon folder",
  ],
  "an escaping path": [
    resigning((files) => (files["./C:x.lua"] = entry)),
    "Marrowbys: release path ./C:x.lua escapes the addon folder",
  ],
  "an escaping digest": [
    resigning((files) => (files["A.lua"] = { ...entry, sha256: "../settings.json" })),
    "Marrowbys: could not download A.lua: Invalid content hash",
  ],
  "sizes beyond 64 bits": [
    resigning((files) => (files.a = files.b = { ...entry, bytes: 1e19 })),
    /^the launcher stopped a task: /,
  ],
};

const failedDownload = (reason) =>
  new RegExp(`^Marrowbys: could not download Experiments.lua: ${reason}`);
const hostileFiles = {
  "a swapped file": [
    { body: "os.exit()" },
    /^Marrowbys: Experiments.lua did not match its release digest \(expected \w{64}, got \w{64}\)$/,
  ],
  "a cut-off file": [
    async (_, proceed) => ({ ...(await proceed()), cutAfter: 5 }),
    failedDownload("could not reach"),
  ],
  "an oversized file": [
    { headers: { "content-length": 2 ** 28 + 1 }, body: "x", cutAfter: 1 },
    failedDownload("could not reach .*268435456"),
  ],
  "a refusal": [{ status: 403 }, failedDownload("this account does not include that content$")],
};

describe("add-ons under fire", { concurrency: 3 }, () => {
  test("a hostile or broken service changes nothing", async (t) => {
    const { service, game, launcher } = await playerBeforeUpdate(t);
    for (const [route, cases] of [
      [MANIFESTS, hostileManifests],
      [BLOBS, hostileFiles],
    ]) {
      for (const [name, [answer, expected]] of Object.entries(cases)) {
        const restore = service.override("GET", route, answer);
        const sentence = await launcher.refusal("sync");
        restore();
        (expected instanceof RegExp ? assert.match : assert.equal)(
          sentence,
          expected,
          `${name}: ${sentence}`,
        );
        assert.deepEqual(installedFiles(game), folderWith(stableSuite()), name);
      }
    }

    // Each signer's add-ons count in its own half only, and a malformed revision counts as none.
    service.override("GET", MANIFESTS, async (_, proceed) => {
      const { core, guides, ...window } = structuredClone((await proceed()).json);
      core.addons.Marrowbys_Guides_Smuggled = guides.addons.Marrowbys_Smuggled =
        core.addons.Marrowbys;
      const headers = { "X-Waypost-Addon": "A".repeat(40), "x-waypost-guides": "g".repeat(40) };
      return { headers, json: { core: signed(core), guides: signed(guides), ...window } };
    });
    assert.deepEqual((await launcher.call("sync")).revisions, ["A".repeat(40), null]);
    assert.deepEqual(installedFiles(game), folderWith(update()));
  });

  test("one install at a time, and none after a sign-out", async (t) => {
    const { service, game, launcher } = await playerBeforeUpdate(t);
    const second = startLauncher(t, { service, game });
    const stalled = stallDownload(service);
    const first = launcher.refusal("sync");
    const resume = await stalled;

    const locked = /^Cannot lock this WoW install: .+ \(os error \d+\)$/;
    assert.match(await second.refusal("sync"), locked);
    assert.match(await launcher.refusal("set_channel", { channel: "local" }), locked);

    await launcher.call("sign_out");
    resume();
    assert.equal(await first, "Marrowbys: could not download Main.lua: Account changed");
    assert.deepEqual(installedFiles(game), folderWith(stableSuite()));
    assert.equal(await second.refusal("sync"), "Sign in to continue", "the lock is free again");
  });

  test("a full disk leaves the installed add-on as it was", async (t) => {
    const { service, game, launcher } = await playerBeforeUpdate(t);
    const stalled = stallDownload(service);
    const refused = launcher.refusal("sync");
    const resume = await stalled;
    // Every write to this device fails as one to a full disk does.
    fs.symlinkSync("/dev/full", path.join(game.addonsDir, ".marrowbys-staging/Marrowbys/Main.lua"));
    resume();

    assert.match(await refused, /^Marrowbys: .*Main\.lua: .+ \(os error (28|112)\)$/);
    assert.deepEqual(installedFiles(game), folderWith(stableSuite()));
    fs.rmSync(path.join(game.addonsDir, ".marrowbys-staging/Marrowbys/Main.lua"));
    await launcher.call("sync");
    assert.deepEqual(installedFiles(game), folderWith(update()));
  });

  test("a launcher that is killed at any moment has lost nothing", async (t) => {
    const { service, game, launcher } = await playerBeforeUpdate(t);
    const versioned = (round) => {
      const suite = stableSuite();
      for (const { files } of Object.values(suite.addons)) files["Main.lua"] += `-- ${round}`;
      return suite;
    };
    const staging = path.join(game.addonsDir, ".marrowbys-staging");

    // The moments are the changes to the staging folder: staged, backed up, swapped, cleaned.
    for (const moment of [1, 2, 3, 4, 6, 11]) {
      publish(t, service, "stable", versioned(moment));
      let changes = 0;
      const watcher = fs.watch(staging, () => ++changes === moment && launcher.kill());
      launcher.call("sync").catch(() => {});
      await launcher.exited;
      watcher.close();

      await launcher.restart();
      await launcher.signIn("free");
      await waitUntil(() => launcher.call("sync").catch(unlessStillLocked));
      assert.deepEqual(installedFiles(game), folderWith(versioned(moment)), `at change ${moment}`);
    }
  });
});

/** Wine closes a dead process's files a moment after it has died. */
function unlessStillLocked(error) {
  if (!isWindows || !error.message.startsWith("Cannot lock")) throw error;
}
