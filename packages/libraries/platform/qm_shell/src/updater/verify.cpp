/*
 * Accepts an installer if the configured key signed it and the signed comment names the offered
 * version. The version is read from what `Signature::verify` returns, hence only after the
 * comment's own signature has been checked.
 */
#include "updater/verify.hpp"

#include "qm_core/text.hpp"
#include "updater/minisign.hpp"

namespace qm::shell {
namespace {

std::optional<std::string_view> signed_version(std::string_view trusted_comment) {
  constexpr std::string_view label = "version:";
  // "timestamp:1\tversion:1.2.3" gives "1.2.3". The label must begin a field, so
  // "file:version:1.2.3" gives nothing, and the first match wins.
  for (const auto field : split(trusted_comment, "\t")) {
    if (field.starts_with(label)) return field.substr(label.size());
  }
  return std::nullopt;
}

}  // namespace

Result<> verify_installer(const UpdaterSettings& settings, const UpdateOffer& offer,
                          std::string_view installer) {
  QM_ASSIGN(const auto key, minisign::PublicKey::decode(settings.pubkey));
  QM_ASSIGN(const auto signature, minisign::Signature::decode(offer.signature));
  QM_ASSIGN(const auto comment, signature.verify(key, installer));

  const auto version = signed_version(comment);
  if (!version && settings.require_signed_version) {
    return fail(
        "The update signature does not specify the version it was signed for, which "
        "`requireSignedVersion` requires. Re-sign and re-publish this release, or disable "
        "`requireSignedVersion`.");
  }
  // A version that is present must match even if the settings do not require one. Whole texts are
  // compared, so "1.2.30" does not pass for "1.2.3".
  if (version && *version != offer.version.fmt()) {
    return fail(
        "The update was signed for version {} but the update endpoint announced version {}. The "
        "endpoint response may have been tampered with to force installing a different release.",
        to_valid_utf8(*version), offer.version);
  }
  return {};
}

}  // namespace qm::shell
