/*
 * Checks for an addon release, installs it, or switches channel, each for the stored game folder.
 * The two that write take the install lock first and hold it until they return, so their tests for
 * local mode and a running game are made under it.
 */
#include "commands/bodies.hpp"
#include "sync/check.hpp"
#include "sync/install.hpp"
#include "sync/local_mode.hpp"

namespace waypost {

Result<Checked> check_body(LauncherState& launcher) {
  const auto install = current_game_install(launcher);
  // Only an active local mode stops a check; with no game folder chosen it still goes ahead.
  if (install && local_mode_active(install->addons_dir)) return fail("Local development is active");
  QM_ASSIGN(auto found, check_release(launcher, std::nullopt));
  return std::move(found.checked);
}

Result<Checked> sync_body(const shell::AppHandle& app, LauncherState& launcher) {
  const auto install = current_game_install(launcher);
  if (!install) return fail("Choose a game folder");
  QM_ASSIGN(const os::File lock, lock_install(install->addons_dir));
  if (local_mode_active(install->addons_dir) || launcher.game_running()) {
    return fail("Leave Local mode and close WoW before installing");
  }
  return install_release(launcher, app, *install, std::nullopt);
}

Result<> set_channel_body(const shell::AppHandle& app, LauncherState& launcher, Channel channel) {
  const auto install = current_game_install(launcher);
  if (!install) return fail("Choose a game folder first");
  QM_ASSIGN(const os::File lock, lock_install(install->addons_dir));
  if (launcher.game_running()) return fail("Close WoW before switching channels");

  if (channel == Channel::local) return enter_local_mode(install->addons_dir);
  QM_TRY(install_release(launcher, app, *install, channel));
  QM_TRY(launcher.set_channel(channel));
  // Comes last, so that a failed install or a failed store returns before local mode is left.
  return leave_local_mode(install->addons_dir);
}

}  // namespace waypost
