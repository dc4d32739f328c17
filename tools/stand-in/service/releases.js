// Signs and serves add-on releases from folders like this:
//
//     release.json    {release, interface, addons: {Name: {tier, preserve}}, guides}
//     Name/…          the files of each add-on
//
// With `guides`, which is {release, minimum, maximum, format}, the guides are signed and delivered
// apart from the other add-ons.

import { createHash } from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { readKeyFile } from "./keys.js";
import { signManifest } from "./signer.js";

const digest = (algorithm, bytes) => createHash(algorithm).update(bytes).digest("hex");
const isGuide = (name) => name.startsWith("Marrowbys_Guides_");

/** @param {(file: string, sha256: string) => void} onFile */
function describeFiles(folder, onFile) {
  const files = {};
  for (const name of fs.readdirSync(folder, { recursive: true })) {
    const file = path.join(folder, name);
    if (!fs.statSync(file).isFile()) continue;
    const bytes = fs.readFileSync(file);
    files[name] = { sha256: digest("sha256", bytes), bytes: bytes.length };
    onFile(file, files[name].sha256);
  }
  return files;
}

/** Signs with the development key, which development builds trust. */
export const signed = (manifest) => signManifest(manifest, readKeyFile("release.key"));

function deliver(manifest, guides) {
  if (!guides) return signed(manifest);
  const { release, ...compatibility } = guides;
  const only = (keep) =>
    Object.fromEntries(Object.entries(manifest.addons).filter(([name]) => keep(name)));
  return {
    core: signed({ ...manifest, addons: only((name) => !isGuide(name)) }),
    guides: signed({ ...manifest, release, addons: only(isGuide) }),
    ...compatibility,
  };
}

/**
 * @param {import("./router.js").Router} router
 * @param {import("./provider.js").Provider} provider
 */
export function serveReleases(router, provider) {
  /** By channel. */
  const answers = new Map();
  /** The file for each "tier/digest" that was ever published. */
  const blobs = new Map();

  router.route(
    "GET",
    /^\/v1\/manifests\/releases\/(?<channel>\w+)$/,
    provider.signedIn(({ params: { channel } }, account) => {
      if (channel === "beta" && !account.beta) return { status: 403 };
      return answers.get(channel) ?? { status: 404 };
    }),
  );
  router.route(
    "GET",
    /^\/v1\/launcher\/blobs\/(?<tier>free|pro)\/(?<sha256>\w+)$/,
    provider.signedIn(({ params: { tier, sha256 } }, account) => {
      if (tier === "pro" && account.tier !== "pro") return { status: 403 };
      const file = blobs.get(`${tier}/${sha256}`);
      return file ? { body: fs.readFileSync(file) } : { status: 404 };
    }),
  );

  return {
    /**
     * Makes the release in `folder` the current one of its channel. The folder has to stay.
     * @param {"stable" | "beta"} channel
     */
    publish(channel, folder) {
      const { guides, addons, ...facts } = JSON.parse(
        fs.readFileSync(path.join(folder, "release.json")),
      );
      for (const [name, addon] of Object.entries(addons)) {
        const remember = (file, sha256) => blobs.set(`${addon.tier}/${sha256}`, file);
        addon.files = describeFiles(path.join(folder, name), remember);
      }
      const generated_at = Math.floor(Date.now() / 1000);
      const manifest = { contract: 2, channel, generated_at, ...facts, addons };
      const headers = { "x-waypost-addon": digest("sha1", facts.release) };
      if (guides) headers["x-waypost-guides"] = digest("sha1", guides.release);
      answers.set(channel, { headers, json: deliver(manifest, guides) });
    },
  };
}
