/*
 * Lists the signed-in player's journals and shares or withdraws one. Both ways go through
 * `journals_of`, which reads the stored game folder for one user id.
 */
#include "commands/bodies.hpp"
#include "journal/reader.hpp"

namespace waypost {
namespace {

Result<std::vector<Journal>> journals_of(const LauncherState& launcher, std::string_view user_id) {
  const auto install = current_game_install(launcher);
  if (!install) return fail("Choose World of Warcraft first");
  return list_journals(install->root, user_id);
}

}  // namespace

Result<std::vector<Journal>> journals_body(LauncherState& launcher) {
  QM_ASSIGN(const auto account, launcher.account());
  if (!account) return fail(sign_in_first_error);
  return journals_of(launcher, account->user.id);
}

Result<> share_journal_body(LauncherState& launcher, std::string_view owner,
                            const std::optional<std::string>& character) {
  const auto token = launcher.access_token();
  if (!token) return fail(sign_in_first_error);
  // The account is fetched with the same token that sends the recording, so the owner test below
  // speaks for the user in whose name it is sent.
  QM_ASSIGN(const auto account, fetch_account(launcher, *token));
  if (!account) return fail(sign_in_first_error);
  if (account->user.id != owner) return fail("Account changed. Reopen sharing.");
  // Withdrawing needs neither a game folder nor a journal, so it works after the game has been
  // removed.
  if (!character) return explain(send_recording(launcher, *token, std::nullopt));

  QM_ASSIGN(const auto journals, journals_of(launcher, owner));
  const Journal* journal = find_journal(journals, *character);
  if (!journal) return fail("Journal not found");
  return explain(send_recording(launcher, *token, journal->serialize()));
}

}  // namespace waypost
