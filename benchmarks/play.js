// What the watcher costs while nothing happens, and the command `journals` on a file of 25 MB.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { setTimeout as pause } from "node:timers/promises";
import { gameFolder, standInService, writeTree, withScope } from "../tests/support/fixtures.js";
import { startLauncher } from "../tests/support/headless.js";
import { largeJournal, loadWithLua } from "./lib/large-journal.js";
import { bestTimes, report } from "./lib/measure.js";

const IDLE_MILLISECONDS = 10_000; // Five passes.

/** The time for which the threads of a process have run. */
function cpuMilliseconds(pid) {
  const threads = fs.readdirSync(`/proc/${pid}/task`);
  const statistics = threads.map((id) => fs.readFileSync(`/proc/${pid}/task/${id}/schedstat`));
  return statistics.reduce((sum, line) => sum + parseInt(line) / 1e6, 0);
}

await withScope(async (scope) => {
  const game = gameFolder(scope);
  const launcher = startLauncher(scope, { service: await standInService(scope), game });
  await launcher.signIn();
  await pause(1000); // The command's thread must be gone before the first reading.

  const before = cpuMilliseconds(launcher.process.pid);
  await pause(IDLE_MILLISECONDS);
  const used = cpuMilliseconds(launcher.process.pid) - before;
  report("idle watcher, CPU time in % of its period", (100 * used) / IDLE_MILLISECONDS, 0.2);

  const file = "WTF/Account/PLAYER/SavedVariables/Marrowbys.lua";
  writeTree(game.root, { [file]: largeJournal() });
  const times = await bestTimes({
    ours: async () => assert.equal((await launcher.call("journals"))[0].events.length, 270),
    lua: () => loadWithLua(path.join(game.root, file)),
  });
  report("journals, time against lua5.1", times.ours / times.lua, 0.75);
});
