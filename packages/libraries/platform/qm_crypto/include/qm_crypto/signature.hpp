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

/// Both numbers are big-endian.
struct RsaKey {
  std::string_view modulus;
  std::string_view exponent;
};
enum class RsaPadding { pkcs1, pss };

/// RFC 8017 with SHA-256, and for PSS a salt of 32 bytes. A key under 2048 bits verifies nothing.
[[nodiscard]] bool verify_rsa(RsaKey key, RsaPadding padding, std::string_view message,
                              std::string_view signature);

/// ECDSA with SHA-256. The key is x then y, the signature r then s, each of 32 big-endian bytes.
[[nodiscard]] bool verify_p256(std::string_view key, std::string_view message,
                               std::string_view signature);

}  // namespace qm::crypto
