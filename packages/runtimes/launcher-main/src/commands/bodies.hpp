#pragma once

// The work of each command: plain blocking functions that give a value, or the one sentence that
// the page shows.

#include "journal/journal.hpp"
#include "qm_shell/app_handle.hpp"
#include "state.hpp"
#include "sync/checked.hpp"

namespace waypost {

/// What the page shows at its start and after every action.
struct Status {
  std::optional<Account> account;
  std::optional<std::string> account_error;
  std::optional<WowInstall> wow;
  Channel channel = Channel::stable;  ///< The one in effect, which need not be the stored one.
  bool local_available = false;

  [[nodiscard]] json::Value serialize() const;
};

[[nodiscard]] Result<Status> status_body(LauncherState& launcher);

/// None when the player cancels the dialog.
[[nodiscard]] Result<std::optional<WowInstall>> choose_wow_body(const shell::AppHandle& app,
                                                                LauncherState& launcher);

[[nodiscard]] Result<Checked> check_body(LauncherState& launcher);
[[nodiscard]] Result<Checked> sync_body(const shell::AppHandle& app, LauncherState& launcher);

/// Installs the channel's release and only then remembers the channel. `local` is never stored.
[[nodiscard]] Result<> set_channel_body(const shell::AppHandle& app, LauncherState& launcher,
                                        Channel channel);

/// None if the service refuses the new sign-in at once.
[[nodiscard]] Result<std::optional<Account>> sign_in_body(const shell::AppHandle& app,
                                                          LauncherState& launcher);
[[nodiscard]] Result<> sign_out_body(LauncherState& launcher);

/// Answers when the game has been seen running.
[[nodiscard]] Result<> play_body(LauncherState& launcher);

[[nodiscard]] Result<std::vector<Journal>> journals_body(LauncherState& launcher);

/// Shares that character's journal, or with none withdraws the shared one. Nothing is sent unless
/// `owner` is the id of the user who is signed in.
[[nodiscard]] Result<> share_journal_body(LauncherState& launcher, std::string_view owner,
                                          const std::optional<std::string>& character);

}  // namespace waypost
