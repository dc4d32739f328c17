// Takes the player's road with a real pointer. Each step checks what it brought about, outside the
// page too, and leaves a screenshot.

import assert from "node:assert/strict";
import { installedFiles, stallDownload } from "../../tests/support/addons.js";
import { waitUntil } from "../../tests/support/fixtures.js";
import { findWindow, geometryOf, xdotool } from "../../tests/support/linux-desktop.js";
import { filesOf } from "../stand-in/service/suite.js";
import { createCamera } from "./camera.js";
import { GAME_TITLE } from "./world.js";

const STEPS = [arrive, signIn, findGame, install, browseComponents, tryCanary, play, signOut];

/**
 * @param {import("./world.js").World} world
 * @param {string} folder For the screenshots. It is emptied first.
 */
export async function walk(world, folder) {
  const camera = createCamera(world.waypost, folder);
  try {
    for (const step of STEPS) await step(world, camera);
  } catch (error) {
    await camera.snap("failure");
    throw new Error(`The walk stopped. The launcher said:\n${world.waypost.stderr}`, {
      cause: error,
    });
  } finally {
    console.log(`The screenshots are in ${folder}`);
  }
}

// ---------- Steps ----------

async function arrive({ waypost }, camera) {
  await waypost.offers("Sign in");
  await camera.launcher("signed-out");
}

async function signIn({ waypost, browser, service }, camera) {
  await waypost.click("#primary");
  const page = await waitUntil(() => browser.page);
  assert.equal(new URL(page.url()).origin, service.origin);
  const window = await waitUntil(() => findWindow("^Sign in to Marrowby"));
  await pointInBrowser(page, "[value=canary]");
  await camera.desktop("browser-login", window);

  await xdotool("click", 1);
  await page.waitForURL("http://127.0.0.1:*/callback?*", { timeout: 120_000 });
  await page.evaluate(twoFrames);
  await camera.desktop("browser-done", window);
  await browser.close();

  await waypost.offers("Find WoW");
  assert.deepEqual(await texts(waypost, "#account-name"), [service.accounts.canary.user.name]);
  await camera.launcher("signed-in");
}

async function findGame({ waypost, game }, camera) {
  const findDialog = () => findWindow("^Choose World of Warcraft");
  await waypost.click("#primary");
  const dialog = await waitUntil(findDialog);
  const goToBookmark = () => xdotool("key", "alt+1");
  await xdotool("windowactivate", "--sync", dialog);
  await goToBookmark();
  await camera.desktop("folder-dialog", dialog);
  // The dialog ignores the key until it has its bookmarks, and the button until it has the folder.
  await waitUntil(async () => {
    await clickLastButton(dialog);
    await goToBookmark();
    return !(await findDialog());
  });

  await waypost.offers("Install");
  assert.deepEqual(await texts(waypost, "#wow-path"), [game.root]);
  await camera.launcher("game-found");
}

async function install({ waypost, service, game, suites }, camera) {
  const stalled = stallDownload(service, { after: 36 }); // A little more than half.
  await waypost.click("#primary");
  await waitUntil(() => waypost.evaluate(() => document.querySelector("#progress").value > 50));
  const resume = await stalled;
  await camera.launcher("installing");

  resume();
  await waypost.offers("Play");
  assert.deepEqual(installedFiles(game), filesOf(suites.stable));
  await camera.launcher("installed");
}

async function browseComponents({ waypost }, camera) {
  for (const [id, name, component] of [
    [0, "add-on", "Core"],
    [1, "guides", "Leveling"],
  ]) {
    const group = `.group[data-id="${id}"]`;
    await waypost.click(group);
    await waitUntil(async () => (await texts(waypost, ".open li span")).includes(component));
    await camera.launcher(`drawer-${name}`);
    await waypost.click(group);
    await waitUntil(async () => (await texts(waypost, ".open")).length === 0);
  }
}

async function tryCanary({ waypost, game, suites }, camera) {
  await waypost.click("#channel");
  await waitUntil(async () => (await texts(waypost, "#channel[aria-expanded=true]")).length > 0);
  await camera.launcher("channels");

  await waypost.click("#channels [value=beta]");
  await waitUntil(async () => (await texts(waypost, "#channel-name")).includes("Canary"));
  await waypost.offers("Play");
  assert.deepEqual(installedFiles(game), filesOf(suites.beta));
  await camera.launcher("canary");
}

async function play({ waypost, game, service }, camera) {
  await waypost.click("#primary");
  await waitUntil(async () => (await texts(waypost, "#primary")).includes("Running"));
  const window = await waitUntil(() => findWindow(GAME_TITLE));
  assert.ok(game.isRunning());
  await xdotool("windowmove", "--sync", window, 900, 60);
  await camera.desktop("running", window);

  await clickLastButton(window);
  await waypost.offers("Play");
  await waitUntil(() => service.recordings.has(service.accounts.canary.user.id));
}

async function signOut({ waypost, service }, camera) {
  await waypost.click("#sign-out");
  await waypost.offers("Sign in");
  assert.equal(service.requestsTo("/v1/launcher/sign-out")[0].status, 204);
  await camera.launcher("signed-out-again");
}

// ---------- Eyes and hands ----------

const texts = (waypost, selector) =>
  waypost.evaluate(
    (selector) => [...document.querySelectorAll(selector)].map((found) => found.textContent),
    selector,
  );

/** Runs in a page, and ends when what it holds now has been drawn. */
const twoFrames = () =>
  new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn)));

/** Aims again until the element feels the pointer, since a new window may still be moving. */
async function pointInBrowser(page, selector) {
  const element = page.locator(selector);
  await waitUntil(async () => {
    const middle = await element.evaluate((target) => {
      const { x, y, width, height } = target.getBoundingClientRect();
      const toolbars = outerHeight - innerHeight;
      return [screenX + x + width / 2, screenY + toolbars + y + height / 2].map(Math.round);
    });
    await xdotool("mousemove", ...middle, "mousemove_relative", 1, 0);
    return element.evaluate((target) => target.matches(":hover"));
  });
  await page.evaluate(twoFrames);
}

/** A GTK dialog keeps the button that accepts in its bottom right corner. */
async function clickLastButton(dialog) {
  const { width, height } = await geometryOf(dialog);
  await xdotool("mousemove", "--window", dialog, width - 40, height - 22, "click", 1);
}
