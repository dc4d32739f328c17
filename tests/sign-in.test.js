// Signing in, staying signed in and signing out, against a real OpenID provider.

import assert from "node:assert/strict";
import { once } from "node:events";
import net from "node:net";
import { text } from "node:stream/consumers";
import { test } from "node:test";
import { launchChromium } from "./support/chromium.js";
import { onCleanUp, readTree, reserve, standInService } from "./support/fixtures.js";
import { startLauncher } from "./support/headless.js";
import { logIn, visit } from "./support/login.js";

const TOKEN = "/api/auth/oauth2/token";

const accountOf = async (launcher) => (await launcher.call("status")).account;
const grantsOf = (service) =>
  service.requestsTo(TOKEN).map(({ body }) => new URLSearchParams(`${body}`).get("grant_type"));

/** Collects the token answers. With `lifetime` 0, each use of a token needs a renewal. */
function watchTokens(service, lifetime = 3600) {
  const issued = [];
  service.override("POST", TOKEN, async (_, proceed) => {
    const answer = await proceed();
    if (answer.status === 200) issued.push(Object.assign(answer.json, { expires_in: lifetime }));
    return answer;
  });
  return issued;
}

async function connect(t, url) {
  const socket = net.connect(Number(url.port), url.hostname).on("error", () => {});
  onCleanUp(t, () => socket.destroy());
  await once(socket, "connect");
  return socket;
}

test("a player signs in with a browser, stays signed in after a restart, and signs out", async (t) => {
  const service = await standInService(t, { builtInOrigin: true, signingAlgorithm: "RS256" });
  const issued = watchTokens(service);
  const browser = await launchChromium({ args: [`--proxy-server=${service.proxy}`] });
  onCleanUp(t, () => browser.close());
  const page = await browser.newPage({ ignoreHTTPSErrors: true });
  await reserve(t, "credentials");
  const launcher = startLauncher(t, { service, systemCredentials: true });

  // The second sign-in meets the browser's session from the first.
  for (const name of ["free", "canary"]) {
    const { address, answer } = await launcher.beginSignIn();
    await page.goto(address);
    await page.getByRole("button", { name: service.accounts[name].user.name }).click();
    await page.getByRole("heading", { name: "Return to the launcher" }).waitFor();
    assert.deepEqual(await answer, service.accounts[name]);
  }

  // Each renewal spends the refresh token, so the second restart shows that the new one was kept.
  for (const _ of [1, 2]) {
    await launcher.restart();
    const accounts = await Promise.all(Array.from({ length: 8 }, () => accountOf(launcher)));
    assert.deepEqual(accounts, Array(8).fill(service.accounts.canary));
  }
  const [code, renewal] = ["authorization_code", "refresh_token"];
  assert.deepEqual(grantsOf(service), [code, code, renewal, renewal]);

  const bearer = { headers: { authorization: `Bearer ${issued.at(-1).access_token}` } };
  assert.ok(await service.provider.accountOf(bearer));
  assert.equal(await launcher.call("sign_out"), null);
  assert.equal(await service.provider.accountOf(bearer), undefined);
  await launcher.restart();
  assert.equal(await accountOf(launcher), null);
  assert.equal(grantsOf(service).length, 4, "no refresh token is left to try");

  const written = JSON.stringify(readTree(launcher.dataDir)) + launcher.stderr;
  for (const { access_token, refresh_token, id_token } of issued) {
    assert.ok([access_token, refresh_token, id_token].every((token) => !written.includes(token)));
  }
});

test("the provider is asked for a fresh login, and told which installation asks", async (t) => {
  const service = await standInService(t);
  watchTokens(service, 0);
  const launcher = startLauncher(t, { service });
  await launcher.signIn();

  const [{ query }] = service.requestsTo("/api/auth/oauth2/authorize");
  assert.equal(query.get("scope"), "openid profile offline_access launcher");
  assert.equal(query.get("prompt"), "login");
  assert.equal(query.get("code_challenge_method"), "S256");

  const id = readTree(launcher.dataDir)["installation-id"];
  assert.match(id, /^[0-9a-f]{32}$/);
  assert.deepEqual(grantsOf(service), ["authorization_code", "refresh_token"]);
  for (const { headers } of service.requestsTo(TOKEN)) {
    const sent = ["install", "platform", "version"].map((name) => headers[`x-waypost-${name}`]);
    assert.deepEqual(sent, [id, "windows", "0.2.13"]);
  }
  assert.equal(service.requestsTo("/api/auth/jwks")[0].headers["x-waypost-install"], undefined);
  const [{ headers }] = service.requestsTo("/v1/launcher/me");
  assert.equal(headers["user-agent"], "quillmere-launcher/0.2.13");
});

test("the listener outwaits strangers and idle connections", async (t) => {
  const service = await standInService(t);
  const launcher = startLauncher(t, { service });
  const { address, answer } = await launcher.beginSignIn();
  const callback = await logIn(service, address, "free");

  // Browsers open connections in advance, and keep them, close them or drop them unused.
  await connect(t, callback);
  (await connect(t, callback)).end();
  (await connect(t, callback)).resetAndDestroy();

  const altered = (change) => {
    const url = new URL(callback);
    change(url.searchParams);
    return url;
  };
  for (const [url, status, length, method] of [
    [altered((query) => query.set("state", "forged")), 400, 270],
    [altered((query) => query.append("state", "forged")), 400, 270],
    [altered((query) => query.set("iss", "https://evil.example/api/auth")), 400, 270],
    [altered((query) => query.delete("iss")), 400, 270],
    [new URL(`/callback?${"x".repeat(9000)}&${callback.searchParams}`, callback), 400, 270],
    [new URL("/callback", callback), 404, 0],
    [new URL("/favicon.ico", callback), 404, 0],
    [callback, 404, 0, "POST"],
  ]) {
    const page = await visit(url, method);
    assert.deepEqual([page.status, Buffer.byteLength(page.body)], [status, length], `${url}`);
  }
  assert.deepEqual(grantsOf(service), []);
  assert.equal(await accountOf(launcher), null, "other commands are answered meanwhile");

  // The page arrives whole, although the request is far longer than the listener looks at.
  const socket = await connect(t, callback);
  socket.write(`GET /callback${callback.search} HTTP/1.1\r\nCookie: ${"x".repeat(50_000)}\r\n\r\n`);
  const page = await text(socket);
  assert.match(page, /^HTTP\/1.1 200 OK\r\n.*Content-Length: 294\r\n.*Waypost\.<\/p>$/s);
  assert.deepEqual(await answer, service.accounts.free);
  await assert.rejects(visit(callback), { code: "ECONNREFUSED" });
});

test("a sign-in that does not finish leaves the earlier one in place", async (t) => {
  const service = await standInService(t);
  const launcher = startLauncher(t, { service });
  await launcher.signIn("pro");

  await assert.rejects(launcher.signIn("cancel"), {
    message: "sign-in did not finish (access denied)",
  });

  const { address, answer } = await launcher.beginSignIn();
  const listener = new URL(new URL(address).searchParams.get("redirect_uri"));
  (await connect(t, listener)).write("GET /\xFF\n", "latin1");
  await assert.rejects(answer, /the sign-in listener failed: /);

  assert.deepEqual(await accountOf(launcher), service.accounts.pro);
});
