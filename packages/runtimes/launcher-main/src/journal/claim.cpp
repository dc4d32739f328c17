/*
 * Keeps one marker file per game account and compares its text with the hash of the user's id. The
 * marker is renamed into place from a draft, and the rename refuses an existing target, so the
 * first claim stands.
 */
#include "journal/claim.hpp"

#include "qm_crypto/digest.hpp"
#include "qm_crypto/random.hpp"
#include "qm_os/file.hpp"

namespace waypost {
namespace {

/// Succeeds too when another claim was quicker. Each has a draft of its own.
os::Io<> create_marker(const os::Path& marker, std::string_view owner) {
  const os::Path draft{fmt::format("{}.{}.marrowbys-tmp", marker.text(), crypto::random_token(9))};
  auto outcome = os::write_file(draft, owner, os::Durability::flushed);
  if (outcome) outcome = os::rename(draft, marker, os::IfExists::fail);
  if (outcome) return {};
  std::ignore = os::remove_entry(draft);
  // With the marker in place, another claim won and the failure does not matter.
  return os::is_file(marker) ? os::Io<>{} : outcome;
}

}  // namespace

os::Io<bool> claim_journal_account(const os::Path& data_dir, std::string_view account_key,
                                   std::string_view user_id) {
  const os::Path folder = data_dir / "journal-accounts";
  QM_TRY(os::create_directories(folder));

  const os::Path marker = folder / account_key;
  const std::string claimant = crypto::sha256_hex(user_id);
  if (!os::is_file(marker)) QM_TRY(create_marker(marker, claimant));
  // Read back even after creating it, since another user's claim may have won.
  QM_ASSIGN(const auto owner, os::read_text_file(marker));
  return owner == claimant;
}

}  // namespace waypost
