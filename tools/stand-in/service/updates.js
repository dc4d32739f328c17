// Updates of the launcher itself, on the stable channel and on Canary.

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { keyFile } from "./keys.js";

const FOLDER = "/v1/launcher/updates/";
export const DESCRIPTION_PATH = `${FOLDER}latest.json`;
export const INSTALLER_PATH = new RegExp(`^${FOLDER}(?<channel>stable|canary)/setup\\.exe$`);

/**
 * Has the real `minisign` sign, and gives its signature file as a description carries it.
 * @param {Uint8Array} installer
 * @param {string} trustedComment
 * @param {string} [key] A secret-key file without a password.
 */
export function signInstaller(installer, trustedComment, key = keyFile("update.key")) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "waypost-"));
  try {
    const file = path.join(folder, "setup.exe");
    fs.writeFileSync(file, installer);
    execFileSync("minisign", ["-S", "-s", key, "-t", trustedComment, "-m", file]);
    return fs.readFileSync(`${file}.minisig`, "base64");
  } finally {
    fs.rmSync(folder, { recursive: true });
  }
}

/**
 * @typedef {object} Update
 * @property {string} version
 * @property {Uint8Array} installer
 * @property {"stable" | "canary"} [channel]
 * @property {string} [notes]
 * @property {string} [url] In place of the address at which the installer is served.
 * @property {string} [signature] In place of the right one.
 */

/**
 * @param {import("./router.js").Router} router
 * @param {import("./provider.js").Provider} provider
 * @param {string} origin
 */
export function serveUpdates(router, provider, origin) {
  const offers = new Map();

  /** Canary is for the accounts that have it, and stable for anybody. */
  function answerFor(channel, request, answer) {
    if (channel !== "canary") return answer;
    return provider.signedIn((_, account) => (account.beta ? answer : { status: 403 }))(request);
  }

  router.route("GET", DESCRIPTION_PATH, (request) => {
    const channel = request.query.get("channel") ?? "stable";
    const offer = offers.get(channel);
    return answerFor(channel, request, offer ? { json: offer.description } : { status: 204 });
  });
  router.route("GET", INSTALLER_PATH, (request) => {
    const { channel } = request.params;
    const offer = offers.get(channel);
    return answerFor(channel, request, offer ? { body: offer.installer } : { status: 404 });
  });

  return {
    /**
     * Replaces what a channel offers.
     * @param {Update} update
     */
    offer({ version, installer, channel = "stable", notes, url, signature }) {
      url ??= `${origin}${FOLDER}${channel}/setup.exe`;
      signature ??= signInstaller(installer, `version:${version}`);
      offers.set(channel, { description: { version, notes, url, signature }, installer });
    },
  };
}
