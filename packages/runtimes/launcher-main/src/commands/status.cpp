/*
 * Gathers what the page shows: the game folder, the account and the channel in effect. A failed
 * account lookup becomes part of the status, while a failed folder detection fails the whole call.
 */
#include "commands/bodies.hpp"
#include "sync/local_mode.hpp"

namespace waypost {
namespace {

Channel channel_in_effect(const LauncherState& launcher, const Status& status) {
  // The marker in the addons folder outranks the stored channel, whoever is signed in.
  if (status.wow && local_mode_active(status.wow->addons_dir)) return Channel::local;
  // A service that cannot be reached takes nobody off Canary.
  const bool may_choose = status.account_error || (status.account && status.account->beta);
  // With beta stored, a signed-out player gets stable, but one whose account lookup failed keeps
  // beta.
  return may_choose ? launcher.settings_snapshot().channel : Channel::stable;
}

}  // namespace

json::Value Status::serialize() const {
  return json::Object{
      {"version", program_version},
      {"account", account},
      {"accountError", account_error},
      {"wow", wow},
      {"channel", channel},
      {"canInstall", true},
      {"localAvailable", local_available},
  };
}

Result<Status> status_body(LauncherState& launcher) {
  Status status;
  QM_ASSIGN(status.wow, detect_game_install(launcher));
  if (auto account = launcher.account()) {
    status.account = *std::move(account);
  } else {
    status.account_error = account.error().fmt();
  }
  status.local_available = status.wow && local_mode_available(status.wow->addons_dir);
  // Must follow the lines above, since it reads the folder, the account and the account error from
  // `status`.
  status.channel = channel_in_effect(launcher, status);
  return status;
}

}  // namespace waypost
