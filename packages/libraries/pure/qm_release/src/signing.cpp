/*
 * Builds the bytes that a manifest's signature covers, and checks a signature against them. The
 * check goes from contract to key to signature and returns the first thing that is wrong.
 */
#include "qm_release/signing.hpp"

#include "qm_core/match.hpp"
#include "qm_core/text.hpp"
#include "qm_crypto/signature.hpp"

namespace qm::release {
namespace {

// The line break is joined on by literal concatenation, so `SIGNING_PREFIX` must be defined as a
// string literal.
constexpr std::string_view signing_prefix = SIGNING_PREFIX "\n";

Failure<ReleaseError> refuse(auto reason) { return {{std::move(reason)}}; }

}  // namespace

std::string ReleaseError::fmt() const {
  return match<std::string>(
      reason,
      [](const Contract& contract) {
        return fmt::format("release manifest contract {} is not {}", contract.found,
                           current_contract);
      },
      [](InvalidHex) { return "invalid hex encoding"; },
      [](InvalidPublicKey) { return "invalid ed25519 public key"; },
      [](BadSignature) { return "release manifest signature does not verify"; },
      [](const Encode& encode) {
        return "could not encode the release manifest: " + encode.cause;
      });
}

Result<std::string, ReleaseError> release_signing_payload(ReleaseManifest manifest) {
  // A signature cannot cover itself. `manifest` is the function's own copy, so the caller keeps
  // its signature.
  manifest.signature_hex.clear();
  const auto canonical = json::write(manifest);
  if (!canonical) return refuse(ReleaseError::Encode{canonical.error()});
  return std::string{signing_prefix} + *canonical;
}

Result<void, ReleaseError> verify_release_manifest(const ReleaseManifest& manifest,
                                                   std::string_view key_hex) {
  // Comes first, so that another generation of the format is reported as such and not as a bad
  // signature.
  if (manifest.contract != current_contract)
    return refuse(ReleaseError::Contract{manifest.contract});

  const auto key = hex_decode(key_hex);
  if (!key) return refuse(ReleaseError::InvalidHex{});
  if (!crypto::is_ed25519_key(*key)) return refuse(ReleaseError::InvalidPublicKey{});

  const auto signature = hex_decode(manifest.signature_hex);
  if (!signature) return refuse(ReleaseError::InvalidHex{});
  // The payload is written anew from the members, so the layout of the text that the manifest was
  // read from plays no part.
  QM_ASSIGN(const auto payload, release_signing_payload(manifest));
  if (!crypto::verify_ed25519(*key, payload, *signature))
    return refuse(ReleaseError::BadSignature{});
  return {};
}

}  // namespace qm::release
