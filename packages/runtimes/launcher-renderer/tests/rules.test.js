// The page's pure rules, which need no browser.

import assert from "node:assert/strict";
import { test } from "node:test";
import { displayName, groupComponents } from "../public/drawer.effect.js";
import { updatePrompt } from "../public/updates.js";
import {
  available,
  checked,
  locked,
  lockedOnDisk,
  missing,
  outdated,
  status,
  upToDate,
} from "./scripted-native.js";

const CORE = "Marrowbys";
const DATA = "Marrowbys_Data";
const QUESTING = "Marrowbys_Questing";
const ZONES = "Marrowbys_Guides_Zones";

test("the update tab's prompt is the first rule that applies", () => {
  const idle = {
    desktop: { state: "current" },
    checked: checked([upToDate(CORE)]),
    status: status(),
    checking: false,
    running: false,
  };
  const plan = (...addons) => ({ checked: checked(addons) });
  const local = { status: status({ channel: "local" }) };
  const offered = { desktop: available() };
  const failed = { desktop: { state: "failed" } };

  // prettier-ignore
  const cases = [
    [{ checking: true, ...local, ...offered },          "Checking…",            "checking",  "check"],
    [{ desktop: { state: "checking" } },                "Checking…",            "checking",  "check"],
    [{ ...local, ...offered },                          "Local development",    "idle",      "check"],
    [{ ...offered, ...plan(outdated(CORE)) },           "Update & restart",     "available", "desktop"],
    [{ ...offered, running: true },                     "Desktop update",       "available", "desktop"],
    [plan(missing(CORE), upToDate(ZONES)),              "Install add-on",       "available", "content"],
    [plan(missing(ZONES)),                              "Install guides",       "available", "content"],
    [plan(missing(ZONES), missing(QUESTING)),           "Install content",      "available", "content"],
    [plan(missing(ZONES), outdated(QUESTING)),          "Update content",       "available", "content"],
    [plan(lockedOnDisk(QUESTING)),                      "Update add-on",        "available", "content"],
    [{ ...failed, ...plan(outdated(ZONES)) },           "Update guides",        "available", "content"],
    [{ ...plan(missing(CORE)), running: true },         "Updates available",    "available", "content"],
    [{ ...failed, status: null, checked: null },        "Desktop check failed", "failed",    "check"],
    [{ status: status({ account: null }) },             "Check for updates",    "idle",      "check"],
    [{ status: status({ wow: null }), checked: null },  "Check for updates",    "idle",      "check"],
    [{ status: status({ account: null, accountError: "No." }) }, "Check failed", "failed",   "check"],
    [{ checked: null },                                 "Check failed",         "failed",    "check"],
    [{ desktop: { state: "disabled" } },                "Content up to date",   "idle",      "check"],
    [plan(upToDate(CORE), locked(QUESTING)),            "All up to date",       "current",   "check"],
  ];
  for (const [change, label, tone, action] of cases) {
    assert.deepEqual(updatePrompt({ ...idle, ...change }), { label, tone, action });
  }
});

test("rows are grouped in the plan's order, behind one row for the whole core", () => {
  const names = [
    QUESTING,
    ZONES,
    "MarrowbysProbe",
    "Marrowbys_Nav_",
    "Marrowbys_Nav_Kalimdor",
    "marrowbys",
    "Marrowbys_Guides_Classes",
    "Marrowbys_Textures",
    "Marrowbys_AuctionData",
  ];
  const groups = groupComponents(names.map(upToDate));
  assert.deepEqual(
    groups.map((rows) => rows.map((row) => row.name)),
    [
      [CORE, QUESTING, "Marrowbys_Nav_", "marrowbys"],
      [ZONES, "Marrowbys_Guides_Classes"],
    ],
  );
  assert.deepEqual(groupComponents([]), [[], []]);
});

test("the core takes the state of the part that most needs attention", () => {
  const cases = [
    [[missing(DATA), missing(CORE)], missing(CORE)],
    [[upToDate(CORE), missing(DATA)], outdated(CORE)],
    [[lockedOnDisk(CORE), outdated(DATA)], outdated(CORE)],
    [[upToDate(CORE), lockedOnDisk(DATA)], lockedOnDisk(CORE)],
    [[locked(CORE), upToDate(DATA)], upToDate(CORE)],
    [[locked(DATA)], locked(CORE)],
  ];
  for (const [rows, folded] of cases) {
    assert.deepEqual(groupComponents(rows), [[{ fresh: false, ...folded }], []]);
  }
});

test("folder names become display names", () => {
  const cases = {
    Marrowbys_Nav_Kalimdor: "Core",
    Marrowbys_Questing: "Questing",
    Marrowbys_Guides_Hidden_Paths: "Hidden Paths",
    Marrowbys_Guides_Nav_Old_Roads: "Navigation · Old Roads",
    Marrowbys_Guides_Marrowbys_Tales: "Marrowbys Tales",
    Other_Marrowbys_Thing: "Other Marrowbys Thing",
  };
  for (const [name, shown] of Object.entries(cases)) assert.equal(displayName(name), shown);
});
