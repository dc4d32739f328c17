/*
 * Converts the manifest types from and to JSON. Add-ons and files sit in sorted maps, so the order
 * in which they were inserted does not show in the output.
 */
#include "qm_release/manifest.hpp"

namespace qm::release {

using json::optional;
using json::required;

json::Read<FileEntry> FileEntry::deserialize(const json::Value& value) {
  return json::read_record(value, "FileEntry", required("sha256", &FileEntry::sha256),
                           required("bytes", &FileEntry::bytes));
}

json::Value FileEntry::serialize() const {
  return json::Object{{"sha256", sha256}, {"bytes", bytes}};
}

json::Read<AddonRelease> AddonRelease::deserialize(const json::Value& value) {
  return json::read_record(value, "AddonRelease", required("tier", &AddonRelease::tier),
                           optional("preserve", &AddonRelease::preserve),
                           required("files", &AddonRelease::files));
}

json::Value AddonRelease::serialize() const {
  json::Object members{{"tier", tier}};
  // An empty list is left out, and reading takes the missing member as empty again. Writing `[]`
  // instead would change the signed bytes of each add-on that preserves nothing.
  if (!preserve.empty()) members.emplace_back("preserve", preserve);
  members.emplace_back("files", files);
  return members;
}

json::Read<ReleaseManifest> ReleaseManifest::deserialize(const json::Value& value) {
  using Self = ReleaseManifest;
  // The contract is only read here; `verify_release_manifest` compares it. A manifest without a
  // signature can be read too.
  return json::read_record(
      value, "ReleaseManifest", required("contract", &Self::contract),
      required("channel", &Self::channel), required("release", &Self::release),
      required("generated_at", &Self::generated_at), required("interface", &Self::interface),
      required("addons", &Self::addons), optional("signature_hex", &Self::signature_hex));
}

// The signature is written even when empty, so the signed form holds an empty `signature_hex`
// member rather than none.
json::Value ReleaseManifest::serialize() const {
  return json::Object{
      {"contract", contract},           {"channel", channel},     {"release", release},
      {"generated_at", generated_at},   {"interface", interface}, {"addons", addons},
      {"signature_hex", signature_hex},
  };
}

}  // namespace qm::release
