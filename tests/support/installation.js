// What an update and the installer leave on a machine.

import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { onCleanUp, reserve, temporaryFolder, waitUntil } from "./fixtures.js";
import { isWindows } from "./target.js";
import { signInWindowsUser } from "./webview.js";

const WINDOWS_KEY = String.raw`HKCU\Software\Microsoft\Windows\CurrentVersion`;
export const RUN_KEY = String.raw`${WINDOWS_KEY}\Run`;
export const UNINSTALL_KEY = String.raw`${WINDOWS_KEY}\Uninstall\example.quillmere.waypost`;
export const INTERNET_KEY = String.raw`${WINDOWS_KEY}\Internet Settings`;

/** Runs Windows' `reg`, and gives what it printed, or null if it failed. */
export function reg(...args) {
  const { status, stdout } = spawnSync("wine", ["reg", ...args], { encoding: "latin1" });
  return status === 0 ? stdout : null;
}

/**
 * A new Windows user who runs `setup` quietly, for the first time.
 * @param {import("node:test").TestContext} t
 * @param {string} setup
 */
export async function installAsNewUser(t, setup) {
  await reserve(t, "installation");
  for (const key of [RUN_KEY, UNINSTALL_KEY]) reg("delete", key, "/f");
  const user = await signInWindowsUser(t);
  const code = await user.start(["/S"], setup).exited;
  if (code !== 0) throw new Error(`The installer ended with ${code}.`);
  const folder = path.join(user.profile, "AppData/Local/Programs/Waypost");
  return { user, folder, program: path.join(folder, "waypost.exe") };
}

let wineTemporary;

/** Wine takes it from the registry, whatever the environment says. */
function wineTemporaryFolder() {
  const wine = (...args) => execFileSync("wine", args, { encoding: "utf8" }).trim();
  return (wineTemporary ??= wine("winepath", "--unix", wine("cmd", "/c", "echo %TMP%")));
}

/**
 * `written` lists the folders that a launcher started with `env` has made for installers from now
 * on. They are removed when the test ends.
 * @param {import("node:test").TestContext} t
 */
export function watchUpdateFolders(t) {
  const parent = isWindows ? wineTemporaryFolder() : temporaryFolder(t);
  const earlier = fs.readdirSync(parent);
  const written = () =>
    fs
      .readdirSync(parent)
      .filter((name) => name.includes("-update-") && !earlier.includes(name))
      .map((name) => path.join(parent, name));
  onCleanUp(t, () => written().forEach((folder) => fs.rmSync(folder, { recursive: true })));
  return { written, env: isWindows ? {} : { TMPDIR: parent } };
}

/** Waits for a `process-probe` to start in `folder`, and gives its arguments. */
export async function probeArguments(folder) {
  const report = path.join(folder, "arguments");
  await waitUntil(() => fs.existsSync(report));
  return fs.readFileSync(report, "utf8").split("\n").slice(0, -1);
}
