#pragma once

#include <cstddef>
#include <string>

namespace qm::crypto {

/// From the system's cryptographic source.
[[nodiscard]] std::string random_bytes(std::size_t count);

/// `count` random bytes as base64url without padding.
[[nodiscard]] std::string random_token(std::size_t count);

}  // namespace qm::crypto
