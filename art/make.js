// Remakes the launcher's pictures and sounds: `node art/make.js [name…]`, all of them by default.

import { existsSync, mkdirSync, readdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { Studio } from "./lib/studio.js";

/**
 * Makes the files of one named output, keyed by their paths from the repository's root.
 * @typedef {(studio: Studio) => Promise<Record<string, Uint8Array>>} Recipe
 */

const ROOT = fileURLToPath(new URL("..", import.meta.url));

/**
 * Every folder here that has a `recipes.js` adds that module's `recipes`.
 * @returns {Promise<Record<string, Recipe>>}
 */
async function findRecipes() {
  const modules = readdirSync(new URL(".", import.meta.url))
    .map((folder) => new URL(`${folder}/recipes.js`, import.meta.url))
    .filter((module) => existsSync(module));
  const loaded = await Promise.all(modules.map((module) => import(module.href)));
  return Object.assign({}, ...loaded.map((module) => module.recipes));
}

const recipes = await findRecipes();
const known = Object.keys(recipes);
const wanted = process.argv.length > 2 ? process.argv.slice(2) : known;
const unknown = wanted.filter((name) => !known.includes(name));
if (unknown.length > 0) {
  console.error(`Unknown output: ${unknown.join(", ")}. Choose from: ${known.join(", ")}.`);
  process.exit(2);
}

const studio = new Studio();
try {
  for (const name of wanted) {
    for (const [file, bytes] of Object.entries(await recipes[name](studio))) {
      const target = path.join(ROOT, file);
      mkdirSync(path.dirname(target), { recursive: true });
      writeFileSync(target, bytes);
      console.log(`${String(bytes.length).padStart(8)}  ${file}`);
    }
  }
} finally {
  await studio.close();
}
