// Waypost as the installer puts it on a Windows machine. The registry belongs to the whole Wine
// prefix, so only scenarios that run one at a time may use this.

import { spawnSync } from "node:child_process";
import path from "node:path";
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
  for (const key of [RUN_KEY, UNINSTALL_KEY]) reg("delete", key, "/f");
  const user = await signInWindowsUser(t);
  const code = await user.start(["/S"], setup).exited;
  if (code !== 0) throw new Error(`The installer ended with ${code}.`);
  const folder = path.join(user.profile, "AppData/Local/Programs/Waypost");
  return { user, folder, program: path.join(folder, "waypost.exe") };
}
