// The launcher and all that surrounds it: the service, a browser, Battle.net and the game.

import { spawn } from "node:child_process";
import { createHash, X509Certificate } from "node:crypto";
import path from "node:path";
import { setTimeout as pause } from "node:timers/promises";
import { pathToFileURL } from "node:url";
import { BLOBS, publish } from "../../tests/support/addons.js";
import { launchChromium } from "../../tests/support/chromium.js";
import {
  onCleanUp,
  standInService,
  temporaryFolder,
  writeTree,
} from "../../tests/support/fixtures.js";
import { standInBattleNet, standInGame } from "../../tests/support/game.js";
import { startWaypost, stopAtCleanUp } from "../../tests/support/linux-desktop.js";
import { playedFile } from "../../tests/support/saved-variables.js";
import { readKeyFile } from "../stand-in/service/keys.js";
import { canarySuite, stableSuite } from "../stand-in/service/suite.js";

export const GAME_TITLE = "Stand-in for WoW Forever";

const PICTURES_PER_ADDON = 4;
const PICTURE_BYTES = 300_000;
const BYTES_PER_SECOND = 2_000_000;
const GLANCE_MS = 100;

/** @typedef {import("node:test").TestContext} Scope What `withScope` gives. */
/** @typedef {Awaited<ReturnType<typeof startWorld>>} World */

/**
 * @param {Scope} scope
 * @param {{motion: boolean}} options Whether the page is animated.
 */
export async function startWorld(scope, { motion }) {
  const home = temporaryFolder(scope);
  const game = standInGame(scope, home);
  const bookmark = pathToFileURL(path.dirname(game.root));
  writeTree(home, { "config/gtk-3.0/bookmarks": `${bookmark}\n` });

  const battleNet = await standInBattleNet(scope, game);
  await battleNet.start(); // It has to be some seconds old before it counts as ready.

  const suites = { stable: withPictures(stableSuite()), beta: withPictures(canarySuite()) };
  const service = await startSlowService(scope, suites);
  const env = { HOME: home, HTTPS_PROXY: service.proxy, ...battleNet.env };
  const waypost = startWaypost(scope, { home, env, motion });

  const browser = createBrowser(scope, service);
  whenever(scope, waypost.takeOpened, browser.open);
  whenever(scope, game.isRunning, () => showGame(scope, game));
  return { service, suites, game, browser, waypost };
}

/** Gives every add-on enough to download for the meter to show. */
function withPictures(suite) {
  for (const [name, { files }] of Object.entries(suite.addons)) {
    for (let number = 1; number <= PICTURES_PER_ADDON; number++) {
      files[`Pictures/${number}.tga`] = `${name} ${number}`.padEnd(PICTURE_BYTES);
    }
  }
  return suite;
}

async function startSlowService(scope, suites) {
  const service = await standInService(scope, { builtInOrigin: true });
  for (const [channel, suite] of Object.entries(suites)) publish(scope, service, channel, suite);
  service.override("GET", BLOBS, async (_, proceed) => {
    const answer = await proceed();
    await pause((1000 * (answer.body?.length ?? 0)) / BYTES_PER_SECOND);
    return answer;
  });
  return service;
}

/**
 * A Chromium with a throw-away profile. The proxy leads it to the service and nowhere else, and it
 * is told the service's key, so no authority has to be added to a trust store.
 */
function createBrowser(scope, service) {
  const { publicKey } = new X509Certificate(readKeyFile("service.pem"));
  const spki = publicKey.export({ type: "spki", format: "der" });
  const options = {
    headless: false,
    env: { ...process.env, TMPDIR: temporaryFolder(scope) }, // It litters when it is cut short.
    args: [
      `--proxy-server=${service.proxy}`,
      `--ignore-certificate-errors-spki-list=${createHash("sha256").update(spki).digest("base64")}`,
      "--test-type", // Or a bar warns of the flag above.
      "--window-size=760,760",
    ],
    // The cleaning up closes it, in its turn.
    handleSIGINT: false,
    handleSIGTERM: false,
    handleSIGHUP: false,
  };

  let launched;
  const browser = {
    /** @type {import("playwright-core").Page | undefined} The last address, once it has loaded. */
    page: undefined,
    async open(address) {
      await browser.close();
      launched = launchChromium(options);
      const page = await (await launched).newPage({ viewport: null });
      await page.goto(address, { timeout: 0 });
      browser.page = page;
    },
    close: async () => (await launched)?.close(),
  };
  onCleanUp(scope, browser.close);
  return browser;
}

/** The stand-in game has no window of its own on Linux. This one quits it when it is closed. */
async function showGame(scope, game) {
  const text = "The game is running. When it quits, Waypost uploads your journal.";
  const args = ["--info", "--title", GAME_TITLE, "--text", text, "--ok-label", "Quit the game"];
  await stopAtCleanUp(scope, spawn("zenity", args, { stdio: "ignore" }));
  if (game.isRunning()) await game.quit({ PLAYER: playedFile() });
}

/** For as long as the scope lasts, hands whatever `look` finds to `act`, one at a time. */
function whenever(scope, look, act) {
  let ended = false;
  onCleanUp(scope, () => (ended = true));
  void (async () => {
    for (; !ended; await pause(GLANCE_MS)) {
      const found = look();
      if (found) await act(found).catch((error) => ended || console.error(error.message));
    }
  })();
}
