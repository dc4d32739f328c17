#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "qm_release/manifest.hpp"

namespace qm::release {

struct ReleaseError {
  struct Contract {
    std::uint32_t found;
  };
  struct InvalidHex {};
  struct InvalidPublicKey {};
  struct BadSignature {};
  struct Encode {
    std::string cause;
  };

  std::variant<Contract, InvalidHex, InvalidPublicKey, BadSignature, Encode> reason;

  [[nodiscard]] std::string fmt() const;
};

/// The bytes that are signed: a fixed line, so that the signature can serve no other purpose, and
/// the canonical form of the manifest with an empty `signature_hex`.
[[nodiscard]] Result<std::string, ReleaseError> release_signing_payload(ReleaseManifest manifest);

/// Checks the contract and the Ed25519 signature. `key_hex` is the signer's public key.
[[nodiscard]] Result<void, ReleaseError> verify_release_manifest(const ReleaseManifest& manifest,
                                                                 std::string_view key_hex);

}  // namespace qm::release
