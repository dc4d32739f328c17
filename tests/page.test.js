// The real page in Chromium, with the real launcher behind it: a player's first evening.

import assert from "node:assert/strict";
import { once } from "node:events";
import { test } from "node:test";
import { eventually, openLauncher } from "../packages/runtimes/launcher-renderer/tests/harness.js";
import { canarySuite, filesOf, stableSuite } from "../tools/stand-in/service/suite.js";
import { installedFiles, serviceWithReleases, stallDownload } from "./support/addons.js";
import { launchChromium } from "./support/chromium.js";
import { onCleanUp } from "./support/fixtures.js";
import { standInBattleNet, standInGame } from "./support/game.js";
import { startLauncher } from "./support/headless.js";
import { logIn, visit } from "./support/login.js";
import { toTargetPath } from "./support/target.js";

/** @param {import("./support/headless.js").Launcher} launcher */
async function openPage(t, launcher) {
  const browser = await launchChromium();
  onCleanUp(t, () => browser.close());
  const native = {
    call: (name, args) => launcher.call(name, args).catch((error) => Promise.reject(error.message)),
    onEvent: (listener) => launcher.on("event", listener),
  };
  const { page, problems, close } = await openLauncher(browser, native, {
    reducedMotion: "reduce",
  });
  onCleanUp(t, close);

  const texts = (selector) => page.locator(selector).filter({ visible: true }).allTextContents();
  return {
    page,
    problems,
    /** Waits until the visible elements that match have these texts. */
    shows: (selector, ...expected) => eventually(() => texts(selector), expected),
  };
}

test("a player signs in, finds the game, installs, tries Canary, plays and signs out", async (t) => {
  const game = standInGame(t);
  const battleNet = await standInBattleNet(t, game);
  await battleNet.start(); // It has to be some seconds old before it counts as ready.
  const service = await serviceWithReleases(t);
  const launcher = startLauncher(t, { service, env: battleNet.env });
  const { page, problems, shows } = await openPage(t, launcher);
  const offers = (label) => shows("#primary:enabled, #error", label);

  await offers("Sign in");
  const [[address]] = await Promise.all([once(launcher, "open"), page.click("#primary")]);
  await shows("#status", "Continue in your browser…");
  await visit(await logIn(service, address, "canary"));
  await offers("Find WoW");
  await shows("#account-name", service.accounts.canary.user.name);

  await Promise.all([launcher.pickNext(game.root), page.click("#primary")]);
  await offers("Install");
  await shows("#wow-path", toTargetPath(game.root));

  // Nearly all of the suite's bytes are in one file, which comes between the two stalls.
  const firstStall = stallDownload(service);
  await page.click("#primary");
  const resumeFirst = await firstStall;
  await shows("#percent, #transfer", "0%", "0 KB / 333 KB");
  const secondStall = stallDownload(service, { after: 12 });
  resumeFirst();
  const resumeSecond = await secondStall;
  await shows("#percent", "99%");
  resumeSecond();
  await offers("Play");
  assert.deepEqual(installedFiles(game), filesOf(stableSuite()));

  for (const [group, components] of [
    ["Add-on", ["Core", "Auction", "Dungeons", "Gathering", "Questing"]],
    ["Guides", ["Dungeons", "Leveling", "Zones"]],
  ]) {
    await page.getByRole("button", { name: group, exact: true }).click();
    await shows("#components li span", ...components);
    await page.keyboard.press("Escape");
  }

  await page.click("#channel");
  await page.click("#channels [value=beta]");
  await shows("#channel-name", "Canary");
  await offers("Play");
  assert.deepEqual(installedFiles(game), filesOf(canarySuite()));

  await page.click("#primary");
  await shows("#primary:disabled, #error", "Running");
  await game.quit();
  await offers("Play");

  await page.click("#sign-out");
  await offers("Sign in");
  assert.equal(service.requestsTo("/v1/launcher/sign-out")[0].status, 204);
  assert.deepEqual(problems, []);
});
