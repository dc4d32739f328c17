// The throw-away keys that configuring a build makes (see scripts/lib/development-keys).

import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

/** @param {string} name */
export const keyFile = (name) =>
  fileURLToPath(new URL(`../../../build/keys/${name}`, import.meta.url));

/** @param {string} name */
export const readKeyFile = (name) => readFileSync(keyFile(name), "utf8");
