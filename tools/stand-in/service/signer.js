// The maker's side of a release signature.

import { sign } from "node:crypto";

const PREFIX = "quillmere-release-v2\n";

const text = JSON.stringify;

/** By hand, because an object would put keys that look like numbers first. */
function sortedMap(map, writeValue) {
  const keys = Object.keys(map).sort((a, b) => Buffer.compare(Buffer.from(a), Buffer.from(b)));
  return `{${keys.map((key) => `${text(key)}:${writeValue(map[key])}`).join(",")}}`;
}

const file = ({ sha256, bytes }) => `{"sha256":${text(sha256)},"bytes":${bytes}}`;

function addon({ tier, preserve = [], files }) {
  const preserved = preserve.length > 0 ? `"preserve":${text(preserve)},` : "";
  return `{"tier":${text(tier)},${preserved}"files":${sortedMap(files, file)}}`;
}

/** The manifest as the compact JSON that is signed, with its members in their binding order. */
export function canonicalForm(manifest) {
  return (
    `{"contract":${manifest.contract},"channel":${text(manifest.channel)},` +
    `"release":${text(manifest.release)},"generated_at":${manifest.generated_at},` +
    `"interface":${manifest.interface},"addons":${sortedMap(manifest.addons, addon)},` +
    `"signature_hex":${text(manifest.signature_hex)}}`
  );
}

/**
 * A copy of the manifest with its `signature_hex`.
 *
 * @param {import("node:crypto").KeyLike} privateKey An Ed25519 key.
 */
export function signManifest(manifest, privateKey) {
  const payload = Buffer.from(PREFIX + canonicalForm({ ...manifest, signature_hex: "" }));
  return { ...manifest, signature_hex: sign(null, payload, privateKey).toString("hex") };
}
