// Sets up and steers the stand-ins for the game and Battle.net, which are real processes.
//
//     const game = standInGame(t);
//     const launcher = startLauncher(t, { service, game });
//     await game.start();
//     await launcher.waitForEvent("game-running");
//     await game.quit({ ACCOUNT: playedFile() });

import { once } from "node:events";
import fs from "node:fs";
import path from "node:path";
import {
  gameFolder,
  onCleanUp,
  reserve,
  temporaryFolder,
  waitUntil,
  writeTree,
} from "./fixtures.js";
import { isWindows, programFile, spawnOnTarget, toTargetPath } from "./target.js";

/** @typedef {import("node:test").TestContext} TestContext */

function isWorkingFolderOfAProcess(folder) {
  return fs.readdirSync("/proc").some((pid) => {
    try {
      return fs.readlinkSync(`/proc/${pid}/cwd`) === folder;
    } catch {
      return false;
    }
  });
}

/** Copies a stand-in into `folder`. It is stopped when the test ends, whoever started it. */
function install(t, name, folder) {
  const executable = path.join(folder, name);
  const marker = path.join(folder, "running");
  fs.mkdirSync(folder, { recursive: true });
  fs.copyFileSync(path.join(path.dirname(programFile("waypost")), "stand-in", name), executable);

  const stop = () => fs.rmSync(marker, { force: true });
  // A process whose file has been deleted would fail the queries of every launcher that sees it.
  onCleanUp(t, () =>
    waitUntil(() => {
      stop();
      return !isWorkingFolderOfAProcess(folder);
    }),
  );
  return {
    isRunning: () => fs.existsSync(marker),
    /** Starts it as the player would, without the launcher. */
    async start() {
      spawnOnTarget(executable, [], { cwd: folder, stdio: "ignore" });
      await waitUntil(this.isRunning);
    },
    stop,
  };
}

/**
 * Like `gameFolder`, with a game that can run.
 * @param {TestContext} t
 * @param {string} [parent]
 */
export function standInGame(t, parent) {
  const folder = gameFolder(t, parent);
  const { stop, ...program } = install(t, "Wow.exe", folder.root);
  const unsaved = path.join(folder.root, "unsaved");
  return {
    ...folder,
    ...program,
    /**
     * Tells the game to quit, and waits until it has saved.
     * @param {Record<string, string>} [files] The add-on's saved variables, by game account.
     */
    async quit(files = {}) {
      await waitUntil(program.isRunning);
      writeTree(unsaved, files);
      stop();
      await waitUntil(() => !fs.existsSync(unsaved));
    },
  };
}

async function editRegistry(...args) {
  const [code] = await once(
    spawnOnTarget("reg", [...args, "/reg:32", "/f"], { stdio: "ignore" }),
    "exit",
  );
  if (code !== 0) throw new Error(`reg ${args.join(" ")} ended with ${code}`);
}

/**
 * Installs a Battle.net that launches `game`. Give its `env` to the launcher.
 *
 * Under Wine it is entered in the registry, which all scenario files share, so they take turns. On
 * Linux it is found through the variable `ProgramFiles`.
 *
 * @param {TestContext} t
 * @param {{root: string}} game
 */
export async function standInBattleNet(t, game) {
  if (isWindows) await reserve(t, "battle-net");
  const programFiles = path.join(temporaryFolder(t), "Program Files (été)");
  const folder = path.join(programFiles, "Battle.net");
  const program = install(t, "Battle.net.exe", folder);
  writeTree(folder, { game: toTargetPath(game.root) });
  if (!isWindows) return { ...program, env: { ProgramFiles: programFiles } };

  const key = String.raw`HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Battle.net`;
  await editRegistry("add", key, "/v", "InstallLocation", "/d", toTargetPath(folder));
  onCleanUp(t, () => editRegistry("delete", key));
  return { ...program, env: {} };
}
