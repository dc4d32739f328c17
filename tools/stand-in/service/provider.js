// Sign-in, by the certified provider from npm. It runs on a port of its own behind the router, as
// it would behind a reverse proxy, so its answers can be overridden like any others.

import { generateKeyPairSync, randomBytes } from "node:crypto";
import { once } from "node:events";
import http from "node:http";
import { buffer, text } from "node:stream/consumers";
import OidcProvider from "oidc-provider";
import { listen } from "./listen.js";
import { errorPage, loginPage } from "./login-page.js";
import { createStore } from "./provider-store.js";

const BASE = "/api/auth";
const LOGIN = `${BASE}/login/`;
const SCOPES = ["openid", "profile", "offline_access", "launcher"];
const HOUR = 3600;
const MONTH = 30 * 24 * HOUR;

const KEY_TYPES = {
  RS256: ["rsa", { modulusLength: 2048 }],
  PS256: ["rsa", { modulusLength: 2048 }],
  ES256: ["ec", { namedCurve: "P-256" }],
  EdDSA: ["ed25519"],
};

/** A new private key for one of the signing algorithms. */
export const createSigningKey = (algorithm) =>
  generateKeyPairSync(...KEY_TYPES[algorithm]).privateKey;

function configuration({ signingKey, signingAlgorithm, store, findAccount }) {
  return {
    adapter: store.adapter,
    jwks: { keys: [signingKey.export({ format: "jwk" })] },
    cookies: { keys: [randomBytes(32).toString("hex")] },
    clients: [
      {
        client_id: "waypost-desktop",
        application_type: "native",
        token_endpoint_auth_method: "none",
        grant_types: ["authorization_code", "refresh_token"],
        redirect_uris: ["http://127.0.0.1/callback"],
        id_token_signed_response_alg: signingAlgorithm,
      },
    ],
    routes: { authorization: "/oauth2/authorize", token: "/oauth2/token", jwks: "/jwks" },
    scopes: SCOPES,
    claims: { openid: ["sub"], profile: ["name"] },
    features: { devInteractions: { enabled: false }, rpInitiatedLogout: { enabled: false } },
    interactions: { url: (_, interaction) => LOGIN + interaction.uid },
    findAccount(_, id) {
      const user = findAccount(id)?.user;
      return user && { accountId: id, claims: () => ({ sub: id, name: user.name }) };
    },
    // The launcher is the maker's own program, so it gets offline access without being asked about.
    issueRefreshToken: () => true,
    expiresWithSession: () => false,
    rotateRefreshToken: true,
    ttl: {
      AccessToken: HOUR,
      IdToken: HOUR,
      Interaction: HOUR,
      Session: HOUR,
      Grant: MONTH,
      RefreshToken: MONTH,
    },
    renderError(context, { error, error_description }) {
      context.type = "html";
      context.body = errorPage(error_description ?? error);
    },
  };
}

/** Shows the choice of accounts, and finishes the sign-in with the one that is posted back. */
async function logIn(oidc, accounts, request, response) {
  const interaction = await oidc.interactionDetails(request, response);
  if (request.method === "GET") return sendPage(response, 200, loginPage(accounts));

  const account = accounts[new URLSearchParams(await text(request)).get("account")];
  if (!account) return oidc.interactionFinished(request, response, { error: "access_denied" });

  // Whoever was signed in to this browser before makes way.
  if (interaction.session) {
    await (await oidc.Session.findByUid(interaction.session.uid))?.destroy();
    delete interaction.session;
    await interaction.persist();
  }
  const accountId = account.user.id;
  const grant = new oidc.Grant({ accountId, clientId: interaction.params.client_id });
  grant.addOIDCScope(SCOPES.join(" "));
  const result = { login: { accountId }, consent: { grantId: await grant.save() } };
  return oidc.interactionFinished(request, response, result);
}

function sendPage(response, status, page) {
  response.writeHead(status, { "content-type": "text/html; charset=utf-8" }).end(page);
}

function createBackEnd(oidc, accounts) {
  const handle = oidc.callback();
  return http.createServer((request, response) => {
    if (request.url.startsWith(LOGIN)) {
      return logIn(oidc, accounts, request, response).catch(() =>
        sendPage(response, 400, errorPage("This sign-in has expired.")),
      );
    }
    request.originalUrl = request.url;
    request.url = request.url.slice(BASE.length);
    return handle(request, response);
  });
}

/** @returns {Promise<import("./router.js").Answer>} */
async function forward({ method, url, headers, body }, port, origin) {
  headers = { ...headers, "x-forwarded-proto": "https", "x-forwarded-host": new URL(origin).host };
  const sent = http.request({ host: "127.0.0.1", port, method, path: url, headers, agent: false });
  const [answer] = await once(sent.end(body), "response");
  for (const name of ["connection", "keep-alive", "content-length", "transfer-encoding"]) {
    delete answer.headers[name];
  }
  const bytes = await buffer(answer);
  const isJson = answer.headers["content-type"]?.includes("json");
  const content = isJson ? { json: JSON.parse(bytes) } : { body: bytes };
  return { status: answer.statusCode, headers: answer.headers, ...content };
}

/** @typedef {Awaited<ReturnType<typeof serveProvider>>} Provider */

/** @param {import("./router.js").Router} router */
export async function serveProvider(router, { origin, accounts, signingAlgorithm = "ES256" }) {
  const store = createStore();
  const signingKey = createSigningKey(signingAlgorithm);
  const findAccount = (id) => Object.values(accounts).find(({ user }) => user.id === id);
  const oidc = new OidcProvider(
    origin + BASE,
    configuration({ signingKey, signingAlgorithm, store, findAccount }),
  );
  oidc.proxy = true;
  const { port, close } = await listen(createBackEnd(oidc, accounts));
  router.route("*", new RegExp(`^${BASE}/`), (request) => forward(request, port, origin));

  async function accessToken({ headers }) {
    const value = /^Bearer (.+)$/.exec(headers.authorization ?? "")?.[1];
    const token = value && (await oidc.AccessToken.find(value));
    return token && token.scopes.has("launcher") ? token : undefined;
  }

  /** The account whose valid bearer token a request carries, if any. */
  const accountOf = async (request) => findAccount((await accessToken(request))?.accountId);

  return {
    issuer: oidc.issuer,
    /** The private key behind its ID tokens, for tests that forge one. */
    signingKey,
    accountOf,
    close,

    /**
     * Makes a route's handler that answers 401 unless the request has a valid bearer token.
     * @param {(request: import("./router.js").Request, account: import("./accounts.js").Account) =>
     *   ReturnType<import("./router.js").Handler>} handle
     */
    signedIn: (handle) => async (request) => {
      const account = await accountOf(request);
      return account ? handle(request, account) : { status: 401 };
    },

    /** Ends the sign-in that a request's bearer token belongs to, with all of its tokens. */
    revoke: async (request) => store.revokeGrant((await accessToken(request)).grantId),
  };
}
