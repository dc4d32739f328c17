// The real thing: the installed waypost.exe updates itself with the real waypost-setup.exe.

import assert from "node:assert/strict";
import fs from "node:fs";
import { test } from "node:test";
import { onCleanUp, standInService } from "../support/fixtures.js";
import {
  installAsNewUser,
  INTERNET_KEY,
  reg,
  watchUpdateFolders,
} from "../support/installation.js";
import { programFile } from "../support/target.js";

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
