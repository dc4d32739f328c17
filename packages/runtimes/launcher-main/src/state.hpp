#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "build_settings.hpp"
#include "game_folder.hpp"
#include "qm_core/clock.hpp"
#include "qm_core/locked.hpp"
#include "settings.hpp"

namespace waypost {

/// One run of the game.
struct GameSession {
  WowInstall install;
  std::optional<std::string> session_id;  ///< The sign-in under which tracking began, if any.
  WallTime started;
};

struct GameTracking {
  std::optional<GameSession> game_session;    ///< The game counts as running while this is set.
  std::optional<SteadyTime> launch_deadline;  ///< Set while Battle.net has a launch request.
};

/// The one shared object of a running launcher. Any thread may use it.
///
/// Locks are taken in this order: `launch_gate_`, `game_`, then `settings_` or the session, and
/// those two never together.
class LauncherState {
 public:
  /// Reads the settings. Nothing is created on the disk until something is saved.
  LauncherState(const Trust& trust, os::Path data_folder);

  const std::string api_base;  ///< The service's origin, without a trailing "/".
  const std::string release_public_key;
  const os::Path data_dir;

  // Settings. A setter that cannot save says so, and the new value holds until the program ends.

  [[nodiscard]] Settings settings_snapshot() const;
  [[nodiscard]] Result<Settings> set_wow_root(const os::Path& root);
  [[nodiscard]] Result<Settings> set_detected_wow_root(const WowInstall& install);
  [[nodiscard]] Result<Settings> set_channel(Channel channel);

  // The game.

  [[nodiscard]] bool game_running() const;

 private:
  [[nodiscard]] Result<Settings> save(const Settings& settings) const;

  Locked<Settings> settings_;
  Locked<GameTracking> game_;
  std::mutex launch_gate_;  ///< Only ever tried, never waited for.
};

}  // namespace waypost
