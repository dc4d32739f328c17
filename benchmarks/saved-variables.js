// Reading a saved-variables file of 25 MB, against Lua 5.1 loading it.

import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { largeJournal, loadWithLua } from "./lib/large-journal.js";
import { bestTimes, report } from "./lib/measure.js";

const folder = mkdtempSync(join(tmpdir(), "waypost-bench-"));
const file = join(folder, "Marrowbys.lua");

for (const indent of [false, true]) {
  const text = largeJournal({ indent });
  writeFileSync(file, text);

  let status = "";
  const times = await bestTimes({
    ours: () => (status = execFileSync("build/linux/bin/read-saved-variables", [file]).toString()),
    lua: () => loadWithLua(file),
  });
  const peakMemory = 1024 * Number(/VmHWM:\s*(\d+) kB/.exec(status)[1]);

  const layout = indent ? "indented" : "compact";
  report(`${layout} file, time against lua5.1`, times.ours / times.lua, 0.75);
  report(`${layout} file, peak memory against its size`, peakMemory / text.length, 8);
}
rmSync(folder, { recursive: true });
