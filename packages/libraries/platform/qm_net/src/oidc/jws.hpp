#pragma once

#include <string_view>

#include "qm_core/json.hpp"
#include "qm_crypto/digest.hpp"
#include "qm_net/oidc.hpp"

namespace qm::net::oidc {

struct SignedPayload {
  json::Value payload;
  crypto::Hash hash;  ///< The one that belongs to the signature's algorithm.
};

/// Opens a JSON Web Signature in compact form (RFC 7515), if one of the provider's keys signed it
/// with an algorithm that the provider lists. Keys that the token itself brings are ignored.
[[nodiscard]] Result<SignedPayload> open_jws(std::string_view token, const Provider& provider);

}  // namespace qm::net::oidc
