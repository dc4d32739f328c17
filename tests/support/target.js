// The build that the scenarios run against: the preset that WAYPOST_PRESET names.

import { spawn } from "node:child_process";
import { fileURLToPath } from "node:url";

export const preset = process.env.WAYPOST_PRESET ?? "linux";
export const isWindows = preset === "windows";

/** The file of one of the build's programs, given its name without ".exe". */
export const programFile = (name) =>
  fileURLToPath(
    new URL(`../../build/${preset}/bin/${name}${isWindows ? ".exe" : ""}`, import.meta.url),
  );

/** A path of this machine as the build spells it. Wine shows the root folder as drive Z. */
export const toTargetPath = (path) => (isWindows ? `Z:${path.replaceAll("/", "\\")}` : path);

/**
 * Starts a program of the build, under Wine where it needs that.
 * @param {string} file
 * @param {string[]} args
 * @param {import("node:child_process").SpawnOptions} [options] `env` adds to our environment, of
 *   which the proxy variables are left out.
 */
export function spawnOnTarget(file, args, { env, ...options } = {}) {
  const inherited = Object.entries(process.env).filter(([name]) => !/_proxy$/i.test(name));
  const [program, ...rest] = isWindows ? ["wine", file, ...args] : [file, ...args];
  return spawn(program, rest, { env: { ...Object.fromEntries(inherited), ...env }, ...options });
}
