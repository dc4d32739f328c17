#pragma once

// Signature checks. The launcher never signs. Keys and signatures are raw bytes, and anything
// malformed simply does not verify.

#include <string_view>

namespace qm::crypto {

/// Whether `key` is 32 bytes that encode a point of the curve.
[[nodiscard]] bool is_ed25519_key(std::string_view key);

/// RFC 8032 in its plain form, without the cofactor.
[[nodiscard]] bool verify_ed25519(std::string_view key, std::string_view message,
                                  std::string_view signature);

}  // namespace qm::crypto
