/*
 * Sends the journals of a finished game session to the service, one at a time.
 * `sync_journals_after_session` first checks the sign-in, the account, the game folder and the
 * game's processes, then scans the files and claims the game account, all before the first send.
 * The sign-in is checked again after each slow step, since it can change meanwhile.
 * `journal_sync_thread` turns the outcome into one sentence for the page.
 */
#include "journal/automatic_sync.hpp"

#include "journal/claim.hpp"
#include "journal/reader.hpp"
#include "qm_core/report.hpp"

namespace waypost {
namespace {

constexpr std::string_view complete = "Journal sync complete.";
constexpr std::string_view nothing_eligible = "No eligible journals to sync.";
constexpr std::string_view account_changed = "Automatic sync skipped because the account changed.";
constexpr std::string_view session_changed = "Sync stopped because the session changed.";
constexpr std::string_view failed = "Sync failed. You can share manually.";

/// The processes are asked too, because the watcher may not have noticed a new game yet.
os::Io<bool> is_as_it_was_left(const LauncherState& launcher, const WowInstall& install) {
  if (launcher.settings_snapshot().wow_root != install.root) return false;
  // A folder that no longer passes gives an empty optional, which differs from `install` and so
  // counts as changed.
  if (check_game_folder(install.root) != install || launcher.game_running()) return false;
  QM_ASSIGN(const auto restarted, launcher.machine.earliest_game_start(install.executable));
  return !restarted;
}

}  // namespace

Result<std::string_view> sync_journals_after_session(LauncherState& launcher,
                                                     const GameSession& ended) {
  QM_ASSIGN(const auto token, launcher.require_session(ended.session_id.value_or("")));
  QM_ASSIGN(const auto account, fetch_account(launcher, token));
  if (!account) return fail(sign_in_first_error);
  const std::string& user_id = account->user.id;

  QM_ASSIGN(const bool unchanged, is_as_it_was_left(launcher, ended.install));
  if (!unchanged) return session_changed;

  QM_ASSIGN(const auto scan, read_journals(ended.install.root, user_id, ended.started));
  // The scan sets the key only when an account has a journal from this session.
  if (!scan.account_key) return nothing_eligible;
  // The claim below leaves a lasting marker, so the sign-in is checked just before it.
  if (!launcher.is_still_signed_in(ended)) return account_changed;
  QM_ASSIGN(const bool ours, claim_journal_account(launcher.data_dir, *scan.account_key, user_id));
  if (!ours) return account_changed;

  for (const Journal& journal : scan.journals) {
    if (!launcher.is_still_signed_in(ended) || launcher.game_running()) return session_changed;
    // A failed send ends the run, and the journals after it are not tried.
    QM_TRY(send_recording(launcher, token, journal.serialize()));
  }
  return complete;
}

void journal_sync_thread(const shell::AppHandle& app, LauncherState& launcher,
                         const GameSession& ended) {
  const auto outcome = sync_journals_after_session(launcher, ended);
  if (!launcher.is_still_signed_in(ended)) return;
  // Any error reaches the page as the one fixed sentence.
  if (const auto sent = app.emit("journal-sync", outcome.value_or(failed)); !sent) {
    report("Journal status unavailable: {}", sent.error());
  }
}

}  // namespace waypost
