// Whatever a forged or broken provider answers, the sign-in fails and nothing is kept.

import assert from "node:assert/strict";
import { createHmac, createPublicKey, sign } from "node:crypto";
import { test } from "node:test";
import { keyFile } from "../tools/stand-in/service/keys.js";
import { createSigningKey } from "../tools/stand-in/service/provider.js";
import { standInService, temporaryFolder, writeTree } from "./support/fixtures.js";
import { startLauncher } from "./support/headless.js";
import { toTargetPath } from "./support/target.js";

const UNVERIFIED = "Could not verify the sign-in service. Check your connection and try again.";
const INVALID = "Invalid response from the sign-in service";
const EXPIRED = "Sign-in expired. Please try again.";
const NOT_STORED = "Could not access secure credential storage. Unlock it and try again.";

const encode = (value) => Buffer.from(JSON.stringify(value)).toString("base64url");
const decode = (text) => JSON.parse(Buffer.from(text, "base64url"));
const publicJwk = (key) => createPublicKey(key).export({ format: "jwk" });
const signerFor = (key) => (message) => sign("sha256", message, { key, dsaEncoding: "ieee-p1363" });

/** Ways to tamper with one of the provider's answers. Each returns the function that undoes it. */
function forger(service) {
  const replace = (path, change) =>
    service.override("*", `/api/auth${path}`, async (_, proceed) => change(await proceed()));
  const amend = (path, members) =>
    replace(path, (answer) => ({ ...answer, json: { ...answer.json, ...members } }));

  /** Issues the ID token anew: by default as it was, with a good signature. */
  const idToken = ({ header, claims, signer = signerFor(service.provider.signingKey) }) =>
    replace("/oauth2/token", ({ json }) => {
      const [oldHeader, oldClaims] = json.id_token.split(".", 2).map(decode);
      const message = `${encode({ ...oldHeader, ...header })}.${encode({ ...oldClaims, ...claims })}`;
      const signature = signer(Buffer.from(message)).toString("base64url");
      return { json: { ...json, id_token: `${message}.${signature}` } };
    });

  return {
    replace,
    idToken,
    discovery: (members) => amend("/.well-known/openid-configuration", members),
    keySet: (members) => amend("/jwks", members),
    tokens: (members) => amend("/oauth2/token", members),
  };
}

const both = (first, second) => () => (first(), second());

test("forged answers are refused", async (t) => {
  const service = await standInService(t);
  const elsewhere = await standInService(t);
  const launcher = startLauncher(t, { service });
  const { replace, discovery, keySet, tokens, idToken } = forger(service);

  const { issuer, signingKey } = service.provider;
  const foreign = elsewhere.provider.issuer;
  const foreignKey = createSigningKey("ES256");
  const publicPem = createPublicKey(signingKey).export({ type: "spki", format: "pem" });
  const algorithms = (...names) => discovery({ id_token_signing_alg_values_supported: names });
  const padding = "x".repeat(256 * 1024);

  const forgeries = {
    [UNVERIFIED]: {
      "another issuer's document": () => discovery({ issuer: foreign }),
      "a foreign key set": () => discovery({ jwks_uri: `${foreign}/jwks` }),
      "a query on the key set": () => discovery({ jwks_uri: `${issuer}/jwks?x` }),
      "a redirected key set": () =>
        replace("/jwks", () => ({ status: 302, headers: { location: `${foreign}/jwks` } })),
      "a key set served as a page": () =>
        replace("/jwks", ({ json }) => ({ json, headers: { "content-type": "text/html" } })),
      "an oversized document": () => discovery({ padding }),
    },
    [EXPIRED]: {
      "a foreign token endpoint": () => discovery({ token_endpoint: `${foreign}/oauth2/token` }),
      "a refused code": () =>
        replace("/oauth2/token", () => ({ status: 400, json: { error: "invalid_grant" } })),
      "an oversized token answer": () => tokens({ padding }),
    },
    [INVALID]: {
      "a foreign login": () => discovery({ authorization_endpoint: `${foreign}/oauth2/authorize` }),
      "no token endpoint": () => discovery({ token_endpoint: undefined }),
      "no ID token": () => tokens({ id_token: undefined }),
      "no refresh token": () => tokens({ refresh_token: undefined }),
      "no lifetime": () => tokens({ expires_in: undefined }),
      "a swapped access token": () => tokens({ access_token: "another" }),
      "algorithm none, even if listed": () =>
        both(algorithms("none"), idToken({ header: { alg: "none" }, signer: () => Buffer.of() })),
      "the public key as an HMAC secret": () =>
        both(
          algorithms("HS256"),
          idToken({
            header: { alg: "HS256" },
            signer: (message) => createHmac("sha256", publicPem).update(message).digest(),
          }),
        ),
      "an algorithm that is not listed": () => algorithms("RS256"),
      "a foreign key": () => idToken({ signer: signerFor(foreignKey) }),
      "a key that the token brings along": () =>
        idToken({
          header: { kid: undefined, jwk: publicJwk(foreignKey) },
          signer: signerFor(foreignKey),
        }),
      "a key meant for encryption": () =>
        both(
          keySet({ keys: [{ ...publicJwk(signingKey), use: "enc" }] }),
          idToken({ header: { kid: undefined } }),
        ),
      "an unknown critical header": () => idToken({ header: { crit: ["x"], x: 1 } }),
      "a wrong issuer": () => idToken({ claims: { iss: foreign } }),
      "a wrong audience": () => idToken({ claims: { aud: ["another-client"] } }),
      "a wrong authorized party": () => idToken({ claims: { azp: "another-client" } }),
      "a wrong nonce": () => idToken({ claims: { nonce: "another" } }),
      "no nonce": () => idToken({ claims: { nonce: undefined } }),
      "a wrong at_hash": () => idToken({ claims: { at_hash: "A".repeat(22) } }),
      "an expired token": () => idToken({ claims: { exp: Math.floor(Date.now() / 1000) - 1 } }),
    },
    [NOT_STORED]: {
      "a refresh token that is too long": () => tokens({ refresh_token: "x".repeat(1276) }),
    },
  };

  for (const [message, cases] of Object.entries(forgeries)) {
    for (const [name, forge] of Object.entries(cases)) {
      await t.test(name, async (t) => {
        t.after(forge());
        await assert.rejects(launcher.signIn(), { message });
      });
    }
  }
  assert.equal((await launcher.call("status")).account, null);
  assert.deepEqual(service.requestsTo(/^\/v1\//), []);
  assert.deepEqual(elsewhere.requests, []);

  // The forger's own tokens pass when nothing is wrong with them.
  keySet({ keys: [{ kty: "future" }, publicJwk(foreignKey), publicJwk(signingKey)] });
  idToken({
    header: { kid: undefined },
    claims: { at_hash: undefined, aud: ["another-client", "waypost-desktop"] },
  });
  assert.deepEqual(await launcher.signIn(), service.accounts.free);
});

// The table above has ES256.
for (const signingAlgorithm of ["RS256", "PS256", "EdDSA"]) {
  test(`a signature with ${signingAlgorithm} counts for the provider's key alone`, async (t) => {
    const service = await standInService(t, { signingAlgorithm });
    const launcher = startLauncher(t, { service });
    assert.deepEqual(await launcher.signIn("pro"), service.accounts.pro);

    const otherKey = publicJwk(createSigningKey(signingAlgorithm));
    forger(service).replace("/jwks", ({ json }) => ({
      json: { keys: [{ ...json.keys[0], ...otherKey }] },
    }));
    await assert.rejects(launcher.signIn(), { message: INVALID });
  });
}

test("a certificate must come from a trusted authority and name the host", async (t) => {
  const service = await standInService(t);
  const folder = temporaryFolder(t);
  writeTree(folder, { "none.pem": "" });

  for (const options of [
    // Nor does the variable by which OpenSSL is usually told of an authority count.
    {
      flags: { "--ca": toTargetPath(`${folder}/none.pem`) },
      env: { SSL_CERT_FILE: keyFile("ca.pem") },
    },
    { flags: { "--origin": `https://other.localhost:${service.port}` } },
  ]) {
    assert.equal(await startLauncher(t, { service, ...options }).refusal("sign_in"), UNVERIFIED);
  }
  assert.deepEqual(service.requests, []);
});
