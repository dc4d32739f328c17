// The built-in origin is known to no name server, so only the stand-in's proxy leads there.

import assert from "node:assert/strict";
import { test } from "node:test";
import { standInService } from "./support/fixtures.js";
import { startLauncher } from "./support/headless.js";

const DEAD = "http://127.0.0.1:1";

test("the first valid proxy variable is taken", async (t) => {
  const service = await standInService(t, { builtInOrigin: true });
  for (const env of [
    { ALL_PROXY: service.proxy, HTTPS_PROXY: DEAD },
    { HTTPS_PROXY: service.proxy, HTTP_PROXY: DEAD, NO_PROXY: "other.example" },
    { ALL_PROXY: "gopher://127.0.0.1", HTTPS_PROXY: "", http_proxy: new URL(service.proxy).host },
  ]) {
    assert.deepEqual(await startLauncher(t, { service, env }).signIn(), service.accounts.free);
  }
});

test("only a host in NO_PROXY is reached directly", async (t) => {
  const service = await standInService(t);
  const launcherWith = (env) => startLauncher(t, { service, env: { HTTPS_PROXY: DEAD, ...env } });
  assert.match(await launcherWith({}).refusal("sign_in"), /^Could not verify the sign-in service/);
  assert.ok(await launcherWith({ no_proxy: "other.example, 127.0.0.1" }).signIn());
});
