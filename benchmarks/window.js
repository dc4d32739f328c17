// The real Linux window: how soon it shows its page, what it costs while it is hidden, and whether
// it grows with use.

import assert from "node:assert/strict";
import { execFile, execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import { setTimeout as pause } from "node:timers/promises";
import { promisify } from "node:util";
import { serviceWithReleases } from "../tests/support/addons.js";
import { gameFolder, onCleanUp, waitUntil, withScope } from "../tests/support/fixtures.js";
import { startWaypost, startWindowManager, stopAtCleanUp } from "../tests/support/linux-desktop.js";
import { logIn, visit } from "../tests/support/login.js";
import { programFile } from "../tests/support/target.js";
import { DESCRIPTION_PATH } from "../tools/stand-in/service/updates.js";
import { report } from "./lib/measure.js";

const STARTS = 9;
const HIDDEN_SECONDS = 60;
const CHECKS = 200;
const TICKS_PER_SECOND = Number(execFileSync("getconf", ["CLK_TCK"]));

const sum = (numbers) => numbers.reduce((total, number) => total + number, 0);

// ---------- The first paint ----------

/** The seconds from the start of a program until the screen shows its page. */
const timeToPaint = (start) =>
  withScope(async (scope) => {
    const painted = promisify(execFile)(programFile("await-picture"), { timeout: 120_000 });
    const started = performance.now();
    start(scope);
    await painted;
    return (performance.now() - started) / 1000;
  });

async function measureFirstPaint(env) {
  const home = process.env.HOME; // Both keep their caches from one start to the next.
  const programs = {
    waypost: (scope) => startWaypost(scope, { env, home, motion: true }),
    bare: (scope) => stopAtCleanUp(scope, spawn(programFile("bare-window"))),
  };
  const best = { waypost: Infinity, bare: Infinity };
  for (let round = 0; round < STARTS; round++) {
    for (const [name, start] of Object.entries(programs)) {
      best[name] = Math.min(best[name], await timeToPaint(start));
    }
  }
  console.log(`painted after ${best.waypost.toFixed(3)} s, against ${best.bare.toFixed(3)} s`);
  report("first painted page, against a bare window", best.waypost / best.bare, 1.5);
}

// ---------- The running launcher ----------

const readProc = (pid, name) => fs.readFileSync(`/proc/${pid}/${name}`, "utf8");

/** A process and all below it, which for the launcher are WebKit's. */
function family(pid) {
  const children = fs
    .readdirSync(`/proc/${pid}/task`)
    .flatMap((thread) => readProc(pid, `task/${thread}/children`).match(/\d+/g) ?? []);
  return [pid, ...children.flatMap(family)];
}

function processorSeconds(pid) {
  const fields = readProc(pid, "stat").split(") ").at(-1).split(" ");
  const ticks = fields.slice(11, 15).map(Number); // Its own, and those of children that have ended.
  return sum(ticks) / TICKS_PER_SECOND;
}

/** Signed in, with everything installed. */
async function readyToPlay(scope, service) {
  const env = { HTTPS_PROXY: service.proxy };
  const waypost = startWaypost(scope, { env, game: gameFolder(scope), motion: true });
  await waypost.offers("Sign in");
  await waypost.click("#primary");
  await visit(await logIn(service, await waypost.opened(), "pro"));
  onCleanUp(scope, () => waypost.call("sign_out"));
  await waypost.offers("Install");
  await waypost.click("#primary");
  await waypost.offers("Play");
  return waypost;
}

async function measureHidden(waypost) {
  await waypost.click("#close");
  await waitUntil(() => waypost.evaluate(() => document.hidden));

  const used = () => sum(family(waypost.process.pid).map(processorSeconds));
  const before = used();
  await pause(1000 * HIDDEN_SECONDS);
  report("a minute hidden, in % of a core", (100 * (used() - before)) / HIDDEN_SECONDS, 0.5);
}

/** Each is a press of the page's own button: the status, the launcher's update and the add-ons. */
async function checkRepeatedly(waypost, service) {
  const before = service.requestsTo(DESCRIPTION_PATH).length;
  await waypost.evaluate(async (checks) => {
    const button = document.querySelector("#check-updates");
    for (let check = 0; check < checks; check++) {
      button.click();
      await new Promise((enabled) => {
        const observer = new MutationObserver(() => enabled(observer.disconnect()));
        observer.observe(button, { attributeFilter: ["disabled"] });
      });
    }
  }, CHECKS);
  assert.equal(service.requestsTo(DESCRIPTION_PATH).length - before, CHECKS);
  await waypost.offers("Play");
}

/** By the heap in use: the resident size swings by megabytes either way, and would hide a leak. */
async function measureGrowth(waypost, service) {
  async function kilobytesAfterChecks() {
    await checkRepeatedly(waypost, service);
    await pause(1000); // For the last threads to end.
    return Math.round((await waypost.heapBytes()) / 1024);
  }
  const before = await kilobytesAfterChecks(); // The first ones fill caches and pools.
  const after = await kilobytesAfterChecks();
  console.log(`${before} KB allocated, then ${after} KB`);
  report(`native memory after ${CHECKS} checks, against before`, after / before, 1.01);
}

await withScope(async (scope) => {
  await startWindowManager(scope, { tray: true });
  const service = await serviceWithReleases(scope, { builtInOrigin: true });
  await measureFirstPaint({ HTTPS_PROXY: service.proxy });

  const waypost = await readyToPlay(scope, service);
  await measureHidden(waypost);
  await measureGrowth(waypost, service);
});
