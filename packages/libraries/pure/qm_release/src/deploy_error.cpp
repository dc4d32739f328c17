/*
 * Puts the reason for a failed deployment into one line of text, worded by the alternative that
 * the variant holds. Each text names the path concerned, and a digest mismatch also shows both
 * digests, the expected one first.
 */
#include "qm_release/deploy_error.hpp"

#include "qm_core/match.hpp"

namespace qm::release {

std::string DeployError::fmt() const {
  return match<std::string>(
      reason, [](const Io& io) { return fmt::format("{}: {}", io.path, io.err); },
      [](const Download& download) {
        return fmt::format("could not download {}: {}", download.path, download.err);
      },
      [](const DigestMismatch& mismatch) {
        return fmt::format("{} did not match its release digest (expected {}, got {})",
                           mismatch.path, mismatch.expected, mismatch.got);
      },
      [](const PathEscape& escape) {
        return fmt::format("release path {} escapes the addon folder", escape.path);
      });
}

}  // namespace qm::release
