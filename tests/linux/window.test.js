// The real program in its GTK window, with the real page in WebKit.

import assert from "node:assert/strict";
import http from "node:http";
import { test } from "node:test";
import { POLICY } from "../../packages/runtimes/launcher-renderer/tests/harness.js";
import { listen } from "../../tools/stand-in/service/listen.js";
import { filesOf, stableSuite } from "../../tools/stand-in/service/suite.js";
import { installedFiles, serviceWithReleases } from "../support/addons.js";
import { gameFolder, onCleanUp, reserve, waitUntil } from "../support/fixtures.js";
import {
  findWindow,
  geometryOf,
  startWaypost,
  startWindowManager,
  xdotool,
} from "../support/linux-desktop.js";
import { logIn, visit } from "../support/login.js";

async function startDesktop(t, { tray = true, ...options } = {}) {
  await reserve(t, "credentials");
  await startWindowManager(t, { tray });
  const service = await serviceWithReleases(t, { builtInOrigin: true });
  const waypost = startWaypost(t, { ...options, env: { HTTPS_PROXY: service.proxy } });
  await waypost.offers("Sign in");
  return { service, waypost };
}

test("a player signs in and installs, hearing the progress, and uses the folder dialog", async (t) => {
  const game = gameFolder(t);
  const { service, waypost } = await startDesktop(t, { game });
  onCleanUp(t, () => waypost.call("sign_out"));

  await waypost.click("#primary");
  await visit(await logIn(service, await waypost.opened(), "free"));
  await waypost.offers("Install");

  await waypost.evaluate(async () => {
    window.heard = { kept: [], ended: [] };
    await __shell__.events.listen("sync-progress", (event) => heard.kept.push(event));
    const end = await __shell__.events.listen("sync-progress", (event) => heard.ended.push(event));
    await end();
  });
  await waypost.click("#primary");
  await waypost.offers("Play");

  const files = filesOf(stableSuite(), "free");
  assert.deepEqual(installedFiles(game), files);
  const { kept, ended } = await waypost.evaluate(() => heard);
  assert.equal(kept.at(-1).event, "sync-progress");
  assert.equal(kept.at(-1).payload.filesDone, Object.keys(files).length);
  assert.deepEqual(ended, []);

  // The dialog opens at the game's folder, and takes no keys until it has read it.
  const chosen = waypost.call("choose_wow");
  const dialog = () => findWindow("^Choose World of Warcraft");
  await waitUntil(dialog);
  await waitUntil(async () => (await xdotool("key", "alt+o"), !(await dialog())));
  assert.equal((await chosen).root, game.root);
});

test("the page has its own files and reaches nothing else", async (t) => {
  const { waypost } = await startDesktop(t);
  const requests = [];
  const server = http.createServer(({ url }, response) => (requests.push(url), response.end()));
  const { port, close } = await listen(server);
  onCleanUp(t, close);
  const outside = `http://127.0.0.1:${port}/`;

  const loaded = await waypost.evaluate(async () => ({
    broken: [...document.images].filter((image) => image.src && !image.naturalWidth).length,
    font: (await document.fonts.load("1em Marcellus")).length,
    sound: (await fetch("sounds/open.wav")).headers.get("content-type"),
    policy: (await fetch("index.html")).headers
      .get("content-security-policy")
      .replace(/ 'sha256-[^']+'/, ""), // The shell's own script.
    refusal: await __shell__.commands.call("plugin:window|hide").catch((reason) => reason),
  }));
  assert.deepEqual(loaded, {
    broken: 0,
    font: 1,
    sound: "audio/x-wav",
    policy: POLICY,
    refusal: "Command plugin:window|hide not allowed by ACL",
  });

  await waypost.evaluate(async (outside) => {
    window.blocked = [];
    addEventListener("securitypolicyviolation", ({ effectiveDirective, blockedURI }) =>
      blocked.push(`${effectiveDirective} ${blockedURI}`),
    );
    const add = (tag, fields) =>
      document.body.append(Object.assign(document.createElement(tag), fields));
    add("script", { src: outside });
    add("script", { text: "blocked.push('it ran')" });
    add("img", { src: outside });
    await fetch(outside).catch(() => {});
    open(outside);
  }, outside);
  await waitUntil(() => waypost.evaluate(() => blocked.length >= 4));
  assert.deepEqual(await waypost.evaluate(() => blocked.sort()), [
    `connect-src ${outside}`,
    `img-src ${outside}`,
    `script-src-elem ${outside}`,
    "script-src-elem inline",
  ]);

  // A refused navigation leaves nothing to wait for. Starting a second program takes longer than
  // an allowed one would.
  await waypost.evaluate((outside) => void (location.href = outside), outside);
  assert.equal(await startWaypost(t).exitCode(), 0);
  assert.equal(await waypost.evaluate(() => location.href), "app://localhost/index.html");
  assert.deepEqual(requests, []);
});

test("the window hides, moves and comes back, and the tray's menu ends it", async (t) => {
  const { waypost } = await startDesktop(t, { args: ["--startup"] });
  const isGone = async () => !(await waypost.window());
  assert.ok(await isGone());

  assert.equal(await startWaypost(t).exitCode(), 0);
  const window = await waitUntil(waypost.window);
  const before = await geometryOf(window);
  assert.deepEqual([before.width, before.height], [1000, 640]);

  await waypost.pointAt("[data-drag-region]");
  await xdotool("mousedown", 1);
  await waitUntil(async () => {
    await xdotool("mousemove_relative", 0, 4);
    return (await geometryOf(window)).y > before.y;
  });
  await xdotool("mouseup", 1);

  const icon = await waitUntil(() => findWindow("^waypost$"));
  const clickIcon = (button) => xdotool("mousemove", "--window", icon, 8, 8, "click", button);
  for (const button of ["#minimize", "#close"]) {
    await waypost.click(button);
    await waitUntil(isGone);
    await clickIcon(1);
    await waitUntil(waypost.window);
  }
  assert.ok((await geometryOf(window)).y > before.y, "it stays where it was put");

  await clickIcon(3);
  await waitUntil(() => findWindow("^example.quillmere.waypost$")); // The menu.
  await xdotool("key", "End", "Return");
  assert.equal(await waypost.exitCode(), 0);
});

test("without a tray the window shows even at log-on, and closing it ends the program", async (t) => {
  const { waypost } = await startDesktop(t, { tray: false, args: ["--startup"] });
  assert.match(waypost.stderr, /^Waypost tray unavailable, Close will exit: /m);
  await waypost.click("#close");
  assert.equal(await waypost.exitCode(), 0);
});
