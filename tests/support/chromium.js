// Starts the machine's own Chromium, the engine that also draws the page on Windows.

import { existsSync } from "node:fs";
import path from "node:path";
import { chromium } from "playwright-core";

const PROGRAM_NAMES = ["chromium", "chromium-browser"];

/** Keeps the browser from talking to anything but the servers that a test starts. */
const QUIET_ARGUMENTS = [
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--disable-quic",
  "--no-first-run",
];

/**
 * The address bar's two popups cost every new window seconds of work. This list replaces
 * Playwright's own, so it repeats the features that would go to the network or hold back input.
 */
const DISABLED_FEATURES = [
  "WebUIOmniboxPopup",
  "WebUIOmniboxAimPopup",
  "AimEnabled",
  "HttpsUpgrades",
  "MediaRouter",
  "NetworkTimeServiceQuerying",
  "OptimizationHints",
  "PreconnectToSearch",
  "PaintHolding",
  "DestroyProfileOnBrowserClose",
];

function findChromium() {
  const folders = (process.env.PATH ?? "").split(path.delimiter);
  const found = PROGRAM_NAMES.flatMap((name) =>
    folders.map((folder) => path.join(folder, name)),
  ).find(existsSync);
  if (!found) throw new Error("Chromium is not on PATH. Install the package “chromium”.");
  return found;
}

/**
 * Launches a headless Chromium. The caller closes it.
 * @param {import("playwright-core").LaunchOptions} [options] `args` add to the usual ones.
 * @returns {Promise<import("playwright-core").Browser>}
 */
export function launchChromium({ args = [], ...options } = {}) {
  return chromium.launch({
    executablePath: findChromium(),
    args: [...QUIET_ARGUMENTS, `--disable-features=${DISABLED_FEATURES.join(",")}`, ...args],
    ...options,
  });
}
