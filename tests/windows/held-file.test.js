import assert from "node:assert/strict";
import { once } from "node:events";
import path from "node:path";
import { test } from "node:test";
import { canarySuite, filesOf, stableSuite } from "../../tools/stand-in/service/suite.js";
import {
  FOREIGN_FILES,
  installedFiles,
  publish,
  signedInPlayer,
  stallDownload,
} from "../support/addons.js";
import { onCleanUp } from "../support/fixtures.js";
import { programFile, spawnOnTarget, toTargetPath } from "../support/target.js";

test("a file that another program holds stops the install, and nothing is lost", async (t) => {
  const { service, game, launcher } = await signedInPlayer(t, "free");
  await launcher.call("sync");
  publish(t, service, "stable", canarySuite());

  // It is taken after the check has read it, while the add-on is being rebuilt.
  const stalled = stallDownload(service);
  const refused = launcher.refusal("sync");
  const resume = await stalled;
  const file = toTargetPath(path.join(game.addonsDir, "Marrowbys/Settings.lua"));
  const holder = spawnOnTarget(programFile("file-holder"), [file]);
  onCleanUp(t, () => holder.kill());
  await once(holder.stdout, "data");
  resume();

  const sentence = `${file}: Sharing violation. (os error 32)`;
  assert.equal(await refused, `Marrowbys: ${sentence}`);
  assert.equal(await launcher.refusal("check"), sentence);
  assert.deepEqual(installedFiles(game), { ...FOREIGN_FILES, ...filesOf(stableSuite(), "free") });

  holder.stdin.end();
  await once(holder, "close");
  await launcher.call("sync");
  assert.deepEqual(installedFiles(game), { ...FOREIGN_FILES, ...filesOf(canarySuite(), "free") });
});
