// A check and a first install of a large suite, against openssl and curl over the same files.

import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { randomBytes } from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { promisify } from "node:util";
import { BLOBS, publish, signedInPlayer } from "../tests/support/addons.js";
import { standInService, temporaryFolder, withScope } from "../tests/support/fixtures.js";
import { keyFile } from "../tools/stand-in/service/keys.js";
import { filesOf } from "../tools/stand-in/service/suite.js";
import { bestTimes, report } from "./lib/measure.js";

const run = promisify(execFile);
const ADDONS = 20;

/** Sizes run from 4 to 300 KB, with more small files than large ones, as in a real suite. */
const mixedSize = (index) => Math.round(4_000 + 296_000 * (((index * 37) % 100) / 99) ** 1.95);

function suiteOf(fileCount, sizeOf) {
  const addons = {};
  for (let index = 0; index < fileCount; index++) {
    const addon = (addons[`Marrowbys_${index % ADDONS}`] ??= { tier: "free", files: {} });
    const number = Math.floor(index / ADDONS);
    addon.files[`Folder${number % 10}/File${number}.lua`] = randomBytes(sizeOf(number));
  }
  return { release: "1.0.0", addons };
}

async function playerOffered(scope, suite) {
  const service = await standInService(scope);
  publish(scope, service, "stable", suite);
  const player = await signedInPlayer(scope, "free", service);
  const { game, launcher } = player;
  return {
    ...player,
    files: Object.keys(filesOf(suite)).map((name) => path.join(game.addonsDir, name)),
    check: async () => assert.equal((await launcher.call("check")).plan.downloadFiles, 0),
    install: () => launcher.call("sync"),
    async uninstall() {
      const folders = Object.keys(suite.addons).map((name) => path.join(game.addonsDir, name));
      await run("rm", ["-rf", ...folders, path.join(launcher.dataDir, "blobs")]);
      await run("sync");
    },
  };
}

/** Repeats the downloads that the launcher has made, into `folder`, one after another. */
function curlOver(service, folder) {
  const downloads = service.requestsTo(BLOBS);
  const lines = downloads.map(
    ({ url }, i) => `url = "${service.origin}${url}"\noutput = "${folder}/files/${i}"`,
  );
  fs.writeFileSync(`${folder}/config`, lines.join("\n"));
  const header = `Authorization: ${downloads.at(-1).headers.authorization}`;
  const options = ["--silent", "--fail", "--fail-early", "--create-dirs", "--noproxy", "*"];
  return () =>
    run("curl", [
      ...options,
      "--cacert",
      keyFile("ca.pem"),
      "--header",
      header,
      "--config",
      `${folder}/config`,
    ]);
}

function peakMegabytes({ pid }) {
  return Number(/VmHWM:\s*(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, "utf8"))[1]) / 1024;
}

await withScope(async (scope) => {
  const player = await playerOffered(scope, suiteOf(2_000, mixedSize));
  const { bytesTotal } = await player
    .install()
    .then(() => player.launcher.payloads("sync-progress")[0]);
  console.log(`${player.files.length} files, ${Math.round(bytesTotal / 1e6)} MB`);

  const hashing = await bestTimes({
    check: player.check,
    openssl: () => run("openssl", ["dgst", "-sha256", ...player.files]),
  });
  report("check, against openssl dgst", hashing.check / hashing.openssl, 0.6);

  const folder = temporaryFolder(scope);
  const fetching = await bestTimes(
    { install: player.install, curl: curlOver(player.service, folder) },
    { before: () => run("rm", ["-rf", `${folder}/files`]).then(player.uninstall) },
  );
  report("first install, against curl", fetching.install / fetching.curl, 3);
  report("peak memory in MB", peakMegabytes(player.launcher.process), 64);
});

// Small files, where any cost that grows with their number shows most.
await withScope(async (scope) => {
  const few = await playerOffered(
    scope,
    suiteOf(2_000, () => 4_000),
  );
  const many = await playerOffered(
    scope,
    suiteOf(20_000, () => 4_000),
  );
  const players = { few, many };
  const installs = await bestTimes(
    { few: few.install, many: many.install },
    { rounds: 2, before: (name) => players[name].uninstall() },
  );
  const checks = await bestTimes({ few: few.check, many: many.check });
  report(
    "install time per file, 20,000 files against 2,000",
    installs.many / 10 / installs.few,
    1.3,
  );
  report("check time per file, 20,000 files against 2,000", checks.many / 10 / checks.few, 1.3);
});
