// What a scenario borrows and gives back. Each function takes the test's context first.

import { createHash } from "node:crypto";
import { once } from "node:events";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { setTimeout as pause } from "node:timers/promises";
import { startService } from "../../tools/stand-in/service/service.js";

/** @typedef {import("node:test").TestContext} TestContext */

const cleanUps = new WeakMap();

/**
 * Like `t.after`, but the last to be added runs first, and a failure does not stop the others.
 * @param {TestContext} t
 */
export function onCleanUp(t, action) {
  if (!cleanUps.has(t)) {
    cleanUps.set(t, []);
    t.after(async () => {
      const failures = [];
      for (const next of cleanUps.get(t).reverse()) {
        await Promise.resolve()
          .then(next)
          .catch((error) => failures.push(error));
      }
      if (failures.length > 0) throw failures[0];
    });
  }
  cleanUps.get(t).push(action);
}

/** Outside a test: runs `body` with what stands for a test's context here, and cleans up after it. */
export async function withScope(body) {
  const actions = [];
  try {
    return await body({ after: (action) => actions.push(action) });
  } finally {
    for (const action of actions) await action();
  }
}

export const sha256 = (text) => createHash("sha256").update(text).digest("hex");

/** Looks again and again until `condition` gives something, and gives that. */
export async function waitUntil(condition) {
  for (const deadline = Date.now() + 120_000; Date.now() < deadline; await pause(10)) {
    const found = await condition();
    if (found) return found;
  }
  throw new Error(`It never came true: ${condition}`);
}

/** @param {TestContext} t */
export function temporaryFolder(t) {
  const folder = fs.realpathSync(fs.mkdtempSync(path.join(os.tmpdir(), "waypost-")));
  onCleanUp(t, () => fs.rmSync(folder, { recursive: true, force: true, maxRetries: 5 }));
  return folder;
}

/**
 * Creates or replaces files, with their folders.
 * @param {string} folder
 * @param {Record<string, string | Uint8Array>} files By relative path.
 */
export function writeTree(folder, files) {
  for (const [name, content] of Object.entries(files)) {
    const file = path.join(folder, name);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, content);
  }
}

/**
 * Every file below `folder`, by relative path.
 * @param {BufferEncoding | null} [encoding] Null for bytes.
 */
export function readTree(folder, encoding = "utf8") {
  const names = fs.existsSync(folder) ? fs.readdirSync(folder, { recursive: true }).sort() : [];
  return Object.fromEntries(
    names
      .filter((name) => fs.statSync(path.join(folder, name)).isFile())
      .map((name) => [name, fs.readFileSync(path.join(folder, name), encoding)]),
  );
}

/**
 * A game that the launcher accepts, with no add-ons.
 * @param {TestContext} t
 * @param {string} [parent] By default a path that is awkward on purpose.
 */
export function gameFolder(t, parent = path.join(temporaryFolder(t), "Jeux vidéo 游戏")) {
  const root = path.join(parent, "World of Warcraft", "_forever_");
  const addonsDir = path.join(root, "Interface", "AddOns");
  writeTree(root, { ".flavor.info": "Product Flavor!STRING:0\r\nwowf\r\n", "Wow.exe": "" });
  fs.mkdirSync(addonsDir, { recursive: true });
  return { root, addonsDir, executable: path.join(root, "Wow.exe") };
}

/**
 * @param {TestContext} t
 * @param {import("../../tools/stand-in/service/service.js").ServiceOptions} [options]
 */
export async function standInService(t, options) {
  const service = await startService(options);
  onCleanUp(t, service.close);
  return service;
}

/**
 * Scenario files run side by side on one desktop. A test that needs something of which that has only
 * one waits here for its turn, and keeps it until it ends.
 * @param {TestContext} t
 * @param {"credentials" | "installation" | "battle-net"} resource The launcher's entry in the
 *   credential store, or those of the installed program or of Battle.net in the registry.
 */
export async function reserve(t, resource) {
  const lock = net.createServer();
  const name = `\0waypost-${resource}-${process.env.HOME}`;
  await waitUntil(() => once(lock.listen(name), "listening").catch(() => false));
  onCleanUp(t, () => lock.close());
}
