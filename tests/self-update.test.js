// `update_launcher`, from the offer to the started installer. The installer here is a probe that
// writes its arguments into its folder; tests/windows/ has the real one.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { stableSuite } from "../tools/stand-in/service/suite.js";
import {
  DESCRIPTION_PATH,
  INSTALLER_PATH,
  signInstaller,
} from "../tools/stand-in/service/updates.js";
import { publish } from "./support/addons.js";
import { standInService, temporaryFolder, writeTree } from "./support/fixtures.js";
import { standInGame } from "./support/game.js";
import { startLauncher } from "./support/headless.js";
import { probeArguments, watchUpdateFolders } from "./support/installation.js";
import { programFile, toTargetPath } from "./support/target.js";

const installer = fs.readFileSync(programFile("process-probe"));
const NEWER = { version: "9.0.0", installer };
const AVAILABLE = { state: "available", version: NEWER.version };
const CHECK = { channel: "stable" };
const INSTALL = { channel: "stable", install: NEWER.version };
const CHANNEL_CHANGED = "Channel changed. Check for updates again.";

/** A launcher, and a service that offers it `NEWER`. */
async function setUp(t, options = {}) {
  const service = await standInService(t);
  service.updates.offer(NEWER);
  const { env, written } = watchUpdateFolders(t);
  const launcher = startLauncher(t, { service, env, ...options });

  return {
    service,
    launcher,
    update: (args) => launcher.call("update_launcher", args),

    /** Gives the sentence, having seen that nothing was written, let alone run. */
    async refusal(args = INSTALL) {
      const sentence = await launcher.refusal("update_launcher", args);
      assert.deepEqual(written(), []);
      assert.ok(launcher.running, sentence);
      return sentence;
    },

    /** Gives the installer's arguments, having seen the launcher end for it without an answer. */
    async handOver(args = INSTALL) {
      await assert.rejects(launcher.call("update_launcher", args), /The launcher ended with 0/);
      const [folder] = written();
      assert.ok(fs.readFileSync(path.join(folder, "setup.exe")).equals(installer));
      return probeArguments(folder);
    },
  };
}

const redirect = (location) => ({ status: 302, headers: { location } });

test("a check tells what is offered, and downloads nothing", async (t) => {
  const { service, update } = await setUp(t);
  assert.deepEqual(await update({ ...INSTALL, channel: "local" }), { state: "disabled" });
  assert.deepEqual(service.requests, []);

  assert.deepEqual(await update(CHECK), AVAILABLE);
  assert.deepEqual(await update({ ...CHECK, install: "9.0.1" }), AVAILABLE);
  const running = service.requests[0].query.get("installed");
  assert.match(running, /^\d+\.\d+\.\d+$/);

  for (const version of [running, "0.0.1"]) {
    service.updates.offer({ version, installer });
    assert.deepEqual(await update({ ...CHECK, install: version }), { state: "current" });
  }
  service.updates.offer({ version: "0.0.1", installer, notes: `Restore ${running} to 0.0.1` });
  assert.deepEqual(await update(CHECK), { state: "available", version: "0.0.1" });
  service.override("GET", DESCRIPTION_PATH, { status: 204 });
  assert.deepEqual(await update(CHECK), { state: "current" });
  assert.deepEqual(service.requestsTo(INSTALLER_PATH), []);
});

test("an install reports progress, and hands its own arguments to the installer", async (t) => {
  const args = ["--startup", 'a "quoted" wörd\\', ""];
  const { launcher, handOver } = await setUp(t, { args });
  const [quiet, wait, run, ...handedOn] = await handOver();

  assert.match(`${quiet} ${wait} ${run}`, /^\/S \/WAIT=\d+ \/RUN$/);
  const own = launcher.process.spawnargs;
  assert.deepEqual(handedOn, [...own.slice(own.indexOf("--origin")), "--after-update"]);
  const progress = launcher.payloads("desktop-progress");
  assert.ok(
    progress.length > 1 && progress.length <= installer.length / 2 ** 18 + 2,
    `${progress}`,
  );
  assert.deepEqual(progress.at(-1), [installer.length, installer.length]);
});

test("nothing is run that the maker did not sign as the offered version", async (t) => {
  const { service, refusal } = await setUp(t);
  const otherKey = path.join(temporaryFolder(t), "key");
  execFileSync("minisign", ["-G", "-W", "-s", otherKey, "-p", `${otherKey}.pub`]);
  const older = signInstaller(installer, "version:0.0.1");

  for (const [change, reason] of [
    [{ signature: signInstaller(installer.subarray(1), "version:9.0.0") }, /does not match/],
    [{ signature: signInstaller(installer, "version:9.0.0", otherKey) }, /unknown key/],
    [{ signature: btoa(atob(older).replace("0.0.1", "9.0.0")) }, /altered after signing/],
    [{ signature: signInstaller(installer, "a comment") }, /does not specify the version/],
    [{ signature: older }, /signed for version 0\.0\.1 but .* announced version 9\.0\.0/],
    [{ signature: "" }, /not a minisign signature/],
  ]) {
    service.updates.offer({ ...NEWER, ...change });
    assert.match(await refusal(), reason);
  }
});

test("an address outside the update origin is refused, however it is spelled", async (t) => {
  const { service, refusal, handOver } = await setUp(t);
  const folder = `${service.origin}/v1/launcher/updates`;
  for (const url of [
    `${folder.replace("127.0.0.1", "localhost")}/stable/setup.exe`,
    `${folder.replace("https:", "http:")}/stable/setup.exe`,
    `${service.origin}@localhost/v1/launcher/updates/stable/setup.exe`,
    `${folder}-old/setup.exe`,
    `${folder}/../blobs/setup.exe`,
    `${folder}/%2e%2E/blobs/setup.exe`,
    `${folder}/..\\blobs/setup.exe`,
  ]) {
    service.updates.offer({ ...NEWER, url, signature: "" });
    for (const args of [CHECK, INSTALL]) {
      assert.equal(await refusal(args), "Unexpected update origin", url);
    }
  }
  assert.deepEqual(service.requests, service.requestsTo(DESCRIPTION_PATH));

  // What is requested is the address that was compared, which is the only one the service knows.
  service.updates.offer({ ...NEWER, url: `${folder}/../%2e%2e/launcher/updates/stable/setup.exe` });
  assert.ok(!(await handOver()).includes("--after-update"));
});

test("a failed check, download or start leaves the launcher able to try again", async (t) => {
  const { service, refusal, handOver } = await setUp(t);
  const plain = `http://127.0.0.1:${service.port}/`;
  for (const [route, answer, reason] of [
    [DESCRIPTION_PATH, { status: 503 }, /^Could not check for updates: HTTP status 503$/],
    [DESCRIPTION_PATH, { body: "<html>" }, /^The update description is not valid: /],
    [DESCRIPTION_PATH, { body: " ".repeat(2 ** 21) }, /is longer than/],
    [DESCRIPTION_PATH, redirect(DESCRIPTION_PATH), /too many redirects/],
    [DESCRIPTION_PATH, redirect(plain), /is not a secure address/],
    [INSTALLER_PATH, redirect(plain), /is not a secure address/],
    [INSTALLER_PATH, { status: 404 }, /^Could not download the update: HTTP status 404$/],
    [INSTALLER_PATH, { body: installer, cutAfter: 999 }, /^Could not download the update: /],
    [INSTALLER_PATH, { body: installer, cutAfter: 999, chunked: true }, /^Could not download/],
  ]) {
    const restore = service.override("GET", route, answer);
    assert.match(await refusal(), reason);
    restore();
  }

  service.updates.offer({ ...NEWER, installer: Buffer.from("MZ, but no program") });
  assert.match(await refusal(), /^Could not start the installer: /);
  service.updates.offer(NEWER);
  await handOver();
});

test("a service whose certificate is not trusted is not heard", async (t) => {
  const nothing = path.join(temporaryFolder(t), "none.pem");
  fs.writeFileSync(nothing, "");
  const { service, refusal } = await setUp(t, { flags: { "--ca": toTargetPath(nothing) } });
  assert.match(await refusal(), /^Could not check for updates: .*certificate/);
  assert.deepEqual(service.requests, []);
});

test("Canary needs its channel and a sign-in, whose token never leaves the origin", async (t) => {
  const canary = { channel: "beta", install: "9.1.0-rc.1" };
  const onStable = await setUp(t);
  assert.equal(await onStable.refusal(canary), CHANNEL_CHANGED);
  assert.deepEqual(onStable.service.requests, []);

  const { service, launcher, update, refusal, handOver } = await setUp(t, { channel: "beta" });
  service.updates.offer({ channel: "canary", version: canary.install, installer });
  assert.equal(await refusal(canary), "Sign in to check Canary updates");
  await launcher.signIn("canary");
  assert.deepEqual(await update(CHECK), AVAILABLE);

  const mirror = onStable.service;
  service.override("GET", INSTALLER_PATH, async (_, proceed) =>
    (await proceed()).body ? redirect("/moved") : { status: 401 },
  );
  service.override(
    "GET",
    "/moved",
    redirect(`${mirror.origin}/v1/launcher/updates/stable/setup.exe`),
  );
  await handOver(canary);

  const hadToken = (requests) => requests.map(({ headers }) => "authorization" in headers);
  assert.deepEqual(hadToken(service.requestsTo(DESCRIPTION_PATH)), [false, true]);
  assert.deepEqual(hadToken(service.requestsTo("/moved")), [true]);
  assert.deepEqual(hadToken(mirror.requests), [false]);
});

test("what the player does during the download stops the install", async (t) => {
  const game = standInGame(t);
  const { service, launcher, refusal } = await setUp(t, { game, channel: "beta" });
  publish(t, service, "stable", stableSuite());
  await launcher.signIn("canary");

  const enterLocalMode = async () => writeTree(game.addonsDir, { ".waypost-local": "" });
  const play = () => Promise.all([game.start(), launcher.waitForEvent("game-running", Boolean)]);
  for (const [action, sentence] of [
    [() => launcher.call("set_channel", { channel: "stable" }), CHANNEL_CHANGED],
    [enterLocalMode, CHANNEL_CHANGED],
    [play, "Close WoW before updating Waypost"],
  ]) {
    const restore = service.override("GET", INSTALLER_PATH, (_, proceed) => action().then(proceed));
    assert.equal(await refusal(), sentence);
    restore();
  }
});
