// The program's own life without a window: its input, its end and its options.

import assert from "node:assert/strict";
import { once } from "node:events";
import { test } from "node:test";
import { standInService } from "./support/fixtures.js";
import { startLauncher } from "./support/headless.js";

test("lines that are no calls do no harm, and calls are still answered when the input ends", async (t) => {
  const launcher = startLauncher(t, { service: await standInService(t) });
  launcher.process.stdin.write('\n{"picked":null}\n{"id":\r\n\xff\0\n');

  const dialog = once(launcher, "pick");
  const unanswered = launcher.call("choose_wow");
  await dialog;
  const calls = Array.from({ length: 50 }, () => launcher.call("game_running"));
  const late = launcher.call("choose_wow", { padding: "x".repeat(100_000) });
  await launcher.stop();

  assert.deepEqual(await Promise.all(calls), Array(50).fill(false));
  assert.deepEqual(await Promise.all([unanswered, late]), [null, null]);
});

test("a sign-in that nobody finishes does not keep the program alive", async (t) => {
  const launcher = startLauncher(t, { service: await standInService(t) });
  const { answer } = await launcher.beginSignIn();
  await Promise.all([launcher.stop(), assert.rejects(answer, /The launcher ended with 0/)]);
});
