// A stand-in for the maker's service, over HTTPS on loopback. It shares no code with the launcher.
// Each area of the service is a file of its own that adds routes, and controls for tests.

import https from "node:https";
import { createAccounts, serveAccountCalls } from "./accounts.js";
import { readKeyFile } from "./keys.js";
import { listen } from "./listen.js";
import { serveProvider } from "./provider.js";
import { serveReleases } from "./releases.js";
import { Router } from "./router.js";
import { startTunnel } from "./tunnel.js";
import { serveUpdates } from "./updates.js";

/** The origin that development builds have compiled in. */
export const BUILT_IN_ORIGIN = "https://launcher.waypost.example";

/**
 * @typedef {object} ServiceOptions
 * @property {number} [port] A free one by default.
 * @property {boolean} [builtInOrigin] Answers as `BUILT_IN_ORIGIN`, for clients that use `proxy`.
 * @property {number} [proxyPort] A free one by default.
 * @property {"RS256" | "PS256" | "ES256" | "EdDSA"} [signingAlgorithm] For ID tokens.
 */

/** @typedef {Awaited<ReturnType<typeof startService>>} Service */

/** @param {ServiceOptions} [options] */
export async function startService(options = {}) {
  const router = new Router();
  const identity = { key: readKeyFile("service.key"), cert: readKeyFile("service.pem") };
  const server = https.createServer({ ...identity, keepAliveTimeout: 60_000 }, router.listener);
  const front = await listen(server, options.port);
  const tunnel = options.builtInOrigin
    ? await startTunnel(new URL(BUILT_IN_ORIGIN).host, front.port, options.proxyPort)
    : undefined;
  const origin = tunnel ? BUILT_IN_ORIGIN : `https://127.0.0.1:${front.port}`;

  const accounts = createAccounts();
  const provider = await serveProvider(router, { ...options, origin, accounts });

  return {
    origin,
    port: front.port,
    /** The value for HTTPS_PROXY, and for a browser's --proxy-server. */
    proxy: tunnel && `http://127.0.0.1:${tunnel.port}`,
    accounts,
    provider,
    recordings: serveAccountCalls(router, provider),
    releases: serveReleases(router, provider),
    updates: serveUpdates(router, provider, origin),

    requests: router.log,
    requestsTo: router.requestsTo.bind(router),
    override: router.override.bind(router),
    close: () => Promise.all([front.close(), tunnel?.close(), provider.close()]),
  };
}
