// Prints a fresh key and a manifest signed with it, whose texts try every rule of the canonical form.

import { generateKeyPairSync } from "node:crypto";

import { signManifest } from "../../../../../tools/stand-in/service/signer.js";

const { publicKey, privateKey } = generateKeyPairSync("ed25519");
const entry = { bytes: 2 ** 53 - 1, sha256: "any text" };
// Numbers as names, a name that begins another, and two that UTF-16 would sort the other way round.
const names = ["a.lua", "a", "10", "9", "Z/é.lua", "\u{1F600}", "\uFF5E"];

const manifest = {
  unsigned: "a member that the launcher skips",
  addons: {
    a: {
      files: Object.fromEntries(names.map((name) => [name, entry])),
      preserve: ["b", "a", "b"],
      tier: "free",
    },
    B: { files: {}, preserve: [], tier: "pro" },
  },
  release: '"\\/\b\t\n\f\r\0\x1f\x7f\u2028é',
  channel: "stable",
  interface: 11507,
  generated_at: 1_700_000_000,
  contract: 2,
};

const key = Buffer.from(publicKey.export({ format: "jwk" }).x, "base64url").toString("hex");
console.log(JSON.stringify({ key, manifest: signManifest(manifest, privateKey) }, null, 2));
