// An invented suite of add-ons, and how it becomes a release folder.

import fs from "node:fs";
import path from "node:path";

/**
 * @typedef {object} Addon
 * @property {"free" | "pro"} tier
 * @property {string[]} [preserve]
 * @property {Record<string, string | Uint8Array>} files By path.
 */

/**
 * @typedef {object} Suite
 * @property {string} release
 * @property {{release: string, minimum: number, maximum: number, format: number}} [guides]
 * @property {Record<string, Addon>} addons
 */

const INTERFACE = 11507;

/** @returns {Addon} */
function addon(name, tier) {
  const files = {
    [`${name}.toc`]: `## Interface: ${INTERFACE}\n## Title: ${name}\nMain.lua\n`,
    "Main.lua": `Marrowbys:Register("${name}")\n`,
    "LICENSE.txt": "Invented for the stand-in service.\n",
  };
  return { tier, files };
}

const addons = (tier, names) => Object.fromEntries(names.map((name) => [name, addon(name, tier)]));

/**
 * A new copy each time, for the caller to change.
 * @returns {Suite}
 */
export function stableSuite() {
  const suite = {
    release: "1.4.0",
    guides: { release: "2026.12", minimum: 1, maximum: 3, format: 2 },
    addons: {
      ...addons("free", [
        "Marrowbys",
        "Marrowbys_Data",
        "Marrowbys_Gathering",
        "Marrowbys_Questing",
      ]),
      ...addons("free", ["Marrowbys_Guides_Leveling", "Marrowbys_Guides_Zones"]),
      ...addons("pro", ["Marrowbys_Auction", "Marrowbys_Dungeons", "Marrowbys_Guides_Dungeons"]),
    },
  };
  const core = suite.addons.Marrowbys;
  core.preserve = ["Settings.lua", "Notes/Mine.lua"];
  core.files["Settings.lua"] = "-- Yours to change: updates keep this file.\n";
  core.files["Locales/Français.lua"] = 'L["Waypost"] = "Poteau indicateur"\n';
  suite.addons.Marrowbys_Data.files["Roads.lua"] = "Road(1, 2, 3, 4)\n".repeat(20_000);
  return suite;
}

/**
 * The stable suite with one add-on more and one changed, delivered in one piece.
 * @returns {Suite}
 */
export function canarySuite() {
  const suite = { release: "1.5.0-rc.1", addons: stableSuite().addons };
  suite.addons.Marrowbys_Events = addon("Marrowbys_Events", "free");
  suite.addons.Marrowbys.files["Main.lua"] += "Marrowbys:EnableExperiments()\n";
  suite.addons.Marrowbys.files["Experiments.lua"] = "-- Nothing to see yet.\n";
  return suite;
}

/**
 * The files of the suite's add-ons, as they lie in an AddOns folder.
 * @param {Suite} suite
 * @param {"free" | "pro"} [tier] Leaves out the add-ons above it.
 */
export function filesOf(suite, tier = "pro") {
  return Object.fromEntries(
    Object.entries(suite.addons)
      .filter(([, addon]) => tier === "pro" || addon.tier === "free")
      .flatMap(([name, { files }]) =>
        Object.entries(files).map(([file, bytes]) => [`${name}/${file}`, bytes]),
      ),
  );
}

/**
 * Writes the suite in the form that `publish` takes, and gives the folder.
 * @param {Suite} suite
 */
export function writeRelease(folder, suite) {
  const withoutFiles = (key, value) => (key === "files" ? undefined : value);
  const description = JSON.stringify({ interface: INTERFACE, ...suite }, withoutFiles, 2);
  for (const [name, bytes] of Object.entries({ "release.json": description, ...filesOf(suite) })) {
    fs.mkdirSync(path.dirname(path.join(folder, name)), { recursive: true });
    fs.writeFileSync(path.join(folder, name), bytes);
  }
  return folder;
}
