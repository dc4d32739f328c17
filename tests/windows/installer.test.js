// The installer, around a probe in place of Waypost. The probe writes "id" and "arguments" into its
// working folder, and runs for as long as "stay" is there.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { readTree, temporaryFolder, waitUntil, writeTree } from "../support/fixtures.js";
import {
  installAsNewUser,
  probeArguments,
  reg,
  RUN_KEY,
  UNINSTALL_KEY,
} from "../support/installation.js";
import { programFile, spawnOnTarget } from "../support/target.js";

const PROBE = programFile("process-probe");
const SETUP = path.join(PROBE, "../../tests/process-probe-setup.exe");
const MARK = "the old version";

const isOld = (program) => fs.readFileSync(program, "latin1").endsWith(MARK);
const shortcuts = ({ profile }) =>
  Object.keys(readTree(profile)).filter((name) => name.endsWith(".lnk"));

/** An installed program that still runs, but differs from the one in the installer. */
async function installOldVersion(t) {
  const installation = await installAsNewUser(t, SETUP);
  fs.appendFileSync(installation.program, MARK);
  return installation;
}

/** Runs a probe until `quit` is called. */
async function keepRunning(t, program) {
  const folder = temporaryFolder(t);
  writeTree(folder, { stay: "" });
  spawnOnTarget(program, [], { cwd: folder, stdio: "ignore" });
  await probeArguments(folder);
  return { id: readTree(folder).id, quit: () => fs.rmSync(path.join(folder, "stay")) };
}

test("a first install adds what Windows lists, and uninstalling leaves the player's files", async (t) => {
  const { user, folder, program } = await installAsNewUser(t, SETUP);
  assert.ok(fs.readFileSync(program).equals(fs.readFileSync(PROBE)));
  assert.deepEqual(fs.readdirSync(folder), ["licences", "uninstall.exe", "waypost.exe"]);
  const licences = readTree(path.join(folder, "licences"));
  for (const font of ["Cinzel", "Marcellus"]) assert.match(licences[`${font}.txt`], /Open Font/);
  assert.match(shortcuts(user).join(), /Start Menu\/Programs\/Marrowby’s Waypost\.lnk$/);
  assert.match(reg("query", RUN_KEY), /"C:\\.*\\Programs\\Waypost\\waypost\.exe" --startup\r/);
  assert.match(reg("query", UNINSTALL_KEY), /UninstallString.*\\Waypost\\uninstall\.exe"/);

  const data = path.join(user.profile, "AppData/Roaming/example.quillmere.waypost");
  writeTree(data, { "settings.json": "{}" });
  writeTree(folder, { "notes.txt": "the player's" });
  // The uninstaller goes on in a copy of itself, and its own entry is the last thing to go.
  user.start(["/S"], path.join(folder, "uninstall.exe"));
  await waitUntil(() => reg("query", UNINSTALL_KEY) === null);

  assert.deepEqual(readTree(folder), { "notes.txt": "the player's" });
  assert.deepEqual(readTree(data), { "settings.json": "{}" });
  assert.deepEqual(shortcuts(user), []);
  assert.doesNotMatch(reg("query", RUN_KEY), /waypost/);
});

test("an update starts the new program with exactly the arguments handed on", async (t) => {
  const { user, folder, program } = await installOldVersion(t);
  reg("delete", RUN_KEY, "/f");
  const args = [
    "--startup",
    "",
    'say "hi"\\',
    "游戏 $0 %PATH% & ^",
    "/RUN",
    "/WAIT=8",
    "x".repeat(5000),
  ];
  args.push("/D=C:\\elsewhere", "last");

  assert.equal(await user.start(["/S", "/WAIT=999999", "/RUN", ...args], SETUP).exited, 0);
  assert.deepEqual(await probeArguments(folder), args);
  assert.ok(!isOld(program));
  assert.equal(reg("query", RUN_KEY), null, "a log-on entry that the player removed stays away");
});

test("an update waits for the old program, wherever that runs from", async (t) => {
  const { user, folder } = await installAsNewUser(t, SETUP);
  const old = await keepRunning(t, PROBE);
  const update = user.start(["/S", `/WAIT=${old.id}`, "/RUN"], SETUP);

  // In the time of a whole other install, one that did not wait would have ended too.
  assert.equal(await user.start(["/S"], SETUP).exited, 0);
  assert.equal(await Promise.race([update.exited, "waiting"]), "waiting");
  old.quit();
  assert.equal(await update.exited, 0);
  assert.deepEqual(await probeArguments(folder), []);
});

for (const [obstacle, arrange] of Object.entries({
  "the new program cannot be written": (_, program) => fs.mkdirSync(`${program}.new`),
  "the old one stays in use": keepRunning,
})) {
  test(`when ${obstacle}, the update fails and starts the old program again`, async (t) => {
    const { user, folder, program } = await installOldVersion(t);
    await arrange(t, program);

    assert.notEqual(await user.start(["/S", "/RUN", "--again"], SETUP).exited, 0);
    assert.deepEqual(await probeArguments(folder), ["--again"]);
    assert.ok(isOld(program));
    assert.ok(!("waypost.exe.new" in readTree(folder)));
  });
}
