// A long-lived player's saved-variables file, and the reference that it is measured against.

import { execFileSync } from "node:child_process";

import { ring, savedVariables } from "../../tests/support/saved-variables.js";

const RINGS = "quests levels xp deaths fights loots flights steps sessions".split(" ");
const ZONES = ["Elwynn Forest", "Westfall", "Dun Morogh", "The Barrens", "Stranglethorn Vale"];

let seed = 1;
function below(limit) {
  seed = (seed * 48271) % 2147483647;
  return seed % limit;
}

// Lua 5.1 refuses a file with more than 262,143 different constants.
function event() {
  const always = { u: 1.7e9 + 251 * below(2e5), lvl: 1 + below(60) };
  return [
    { ...always, q: below(9000), xp: below(12000), zone: ZONES[below(ZONES.length)] },
    { ...always, npc: below(18000), d: below(300), x: below(1e4) / 1e4, y: below(1e4) / 1e4 },
    { ...always, item: below(24000) },
  ][below(3)];
}

function character() {
  const rings = RINGS.map((name) => [name, ring(Array.from({ length: 1000 }, event), 1000)]);
  return { meta: { level: 60, class: "MAGE" }, rings: Object.fromEntries(rings) };
}

/** About 25 MB. The options are those of `savedVariables`. */
export function largeJournal(options) {
  const journal = (count) => {
    const chars = Array.from({ length: count }, (_, i) => [`Hero${i}-Realm`, character()]);
    return savedVariables({ journal: { chars: Object.fromEntries(chars) } }, options);
  };
  return journal(Math.round(25e6 / journal(1).length));
}

/** Lua leaves at once when it has loaded the file, without freeing anything. */
export function loadWithLua(file) {
  execFileSync("lua5.1", ["-e", `dofile[[${file}]] os.exit()`]);
}
