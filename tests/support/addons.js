// A signed-in player with a game folder, and releases for them to install.

import { canarySuite, stableSuite, writeRelease } from "../../tools/stand-in/service/suite.js";
import { gameFolder, readTree, standInService, temporaryFolder, writeTree } from "./fixtures.js";
import { startLauncher } from "./headless.js";

export const MANIFESTS = /^\/v1\/manifests\//;
export const BLOBS = /^\/v1\/launcher\/blobs\//;

/**
 * @param {import("node:test").TestContext} t
 * @param {import("../../tools/stand-in/service/service.js").Service} service
 * @param {"stable" | "beta"} channel
 * @param {import("../../tools/stand-in/service/suite.js").Suite} suite
 */
export function publish(t, service, channel, suite) {
  service.releases.publish(channel, writeRelease(temporaryFolder(t), suite));
}

/** A service that offers the invented suite on both channels. */
export async function serviceWithReleases(t, options) {
  const service = await standInService(t, options);
  publish(t, service, "stable", stableSuite());
  publish(t, service, "beta", canarySuite());
  return service;
}

/** What is in every player's AddOns folder beforehand. No install may touch it. */
export const FOREIGN_FILES = { "Other Maker/Other.toc": "## Title: Other\n", "notes.txt": "mine" };

export async function signedInPlayer(t, account, service) {
  service ??= await serviceWithReleases(t);
  const game = gameFolder(t);
  writeTree(game.addonsDir, FOREIGN_FILES);
  const launcher = startLauncher(t, { service, game });
  await launcher.signIn(account);
  return { service, game, launcher };
}

/** The AddOns folder without the launcher's lock file and staging folder. */
export function installedFiles(game) {
  const isOurs = (name) => /^\.(waypost-install\.lock$|marrowbys-staging\/)/.test(name);
  return Object.fromEntries(
    Object.entries(readTree(game.addonsDir)).filter(([name]) => !isOurs(name)),
  );
}

/**
 * Holds a download back: the next one, or the one that comes `after` so many more. Gives a promise
 * of the function that lets it go on.
 */
export const stallDownload = (service, { after = 0 } = {}) =>
  new Promise((stalled) => {
    const restore = service.override("GET", BLOBS, async (_, proceed) => {
      if (after-- > 0) return proceed();
      restore();
      const answer = await proceed();
      await new Promise(stalled);
      return answer;
    });
  });
