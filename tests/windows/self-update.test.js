// Self-update with Windows' own parts: the real installer, the Internet Settings and the
// certificate store.

import assert from "node:assert/strict";
import { X509Certificate } from "node:crypto";
import fs from "node:fs";
import { test } from "node:test";
import { readKeyFile } from "../../tools/stand-in/service/keys.js";
import { onCleanUp, standInService, temporaryFolder, writeTree } from "../support/fixtures.js";
import { startLauncher } from "../support/headless.js";
import {
  installAsNewUser,
  INTERNET_KEY,
  reg,
  watchUpdateFolders,
} from "../support/installation.js";
import { programFile, toTargetPath } from "../support/target.js";

const SETUP = programFile("waypost-setup");

/** Only through this proxy does the compiled-in origin lead to the stand-in service. */
function setSystemProxy(t, proxy) {
  const servers = `http=127.0.0.1:9;https=${new URL(proxy).host}`;
  const enable = (value) =>
    reg("add", INTERNET_KEY, "/v", "ProxyEnable", "/t", "REG_DWORD", "/d", value, "/f");
  reg("add", INTERNET_KEY, "/v", "ProxyServer", "/d", servers, "/f");
  enable("1");
  onCleanUp(t, () => enable("0"));
}

/** Enters a certificate among the user's trusted roots, in the form that Windows keeps there. */
function addSystemRoot(t, pem) {
  const { fingerprint, raw } = new X509Certificate(pem);
  const name = fingerprint.replaceAll(":", "");
  const key = `HKCU\\Software\\Microsoft\\SystemCertificates\\Root\\Certificates\\${name}`;
  const property = (id, bytes) => [Buffer.from(Uint32Array.of(id, 1, bytes.length).buffer), bytes];
  const blob = Buffer.concat([...property(3, Buffer.from(name, "hex")), ...property(32, raw)]);
  reg("add", key, "/v", "Blob", "/t", "REG_BINARY", "/d", blob.toString("hex"), "/f");
  onCleanUp(t, () => reg("delete", key, "/f"));
}

test("the updater trusts the system's certificate store", async (t) => {
  const folder = temporaryFolder(t);
  writeTree(folder, { "none.pem": "" });
  const flags = { "--ca": toTargetPath(`${folder}/none.pem`) };
  const launcher = startLauncher(t, { service: await standInService(t), flags });
  const check = { channel: "stable" };

  assert.match(await launcher.refusal("update_launcher", check), /certificate/);
  addSystemRoot(t, readKeyFile("ca.pem"));
  assert.deepEqual(await launcher.call("update_launcher", check), { state: "current" });
});

test("started at log-on, Waypost updates itself and comes back visible", async (t) => {
  const service = await standInService(t, { builtInOrigin: true });
  const installer = fs.readFileSync(SETUP);
  service.updates.offer({ version: "9.0.0", installer });
  setSystemProxy(t, service.proxy);

  const { written } = watchUpdateFolders(t);
  const { user, program } = await installAsNewUser(t, SETUP);
  fs.appendFileSync(program, "the old version");
  const old = user.start(["--startup"], program);
  const oldView = await user.nextView();
  const page = await oldView.loadPage();
  assert.equal((await oldView.mainWindow()).visible, false);

  let progress;
  await page.events.listen("desktop-progress", ({ payload }) => (progress = payload));
  const { version } = await page.commands.call("update_launcher", { channel: "stable" });
  const refused = page.commands.call("update_launcher", { channel: "stable", install: version });
  assert.equal(await Promise.race([old.exited, refused]), 0);
  await oldView.ended;
  assert.equal(written().length, 1);
  assert.deepEqual(progress, [installer.length, installer.length]);

  const newView = await user.nextView();
  assert.ok(fs.readFileSync(program).equals(fs.readFileSync(programFile("waypost"))));
  assert.equal(await (await newView.loadPage()).commands.call("game_running"), false);
  await newView.until(async () => (await newView.mainWindow()).visible);
});
