/*
 * Builds an add-on for the release tests, giving each file the SHA-256 hex and length of its own
 * bytes, so that entries match their content.
 */
#pragma once

#include "qm_crypto/digest.hpp"
#include "qm_release/manifest.hpp"
#include "test_support/sandbox.hpp"

namespace qm::release {

/// An add-on that ships `files`.
inline AddonRelease addon_of(const test::Tree& files, std::vector<std::string> preserve = {},
                             Tier tier = Tier::free) {
  AddonRelease addon{.tier = tier, .preserve = std::move(preserve)};
  for (const auto& [path, bytes] : files)
    addon.files[path] = {crypto::sha256_hex(bytes), bytes.size()};
  return addon;
}

}  // namespace qm::release
