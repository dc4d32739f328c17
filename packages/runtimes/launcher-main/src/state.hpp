#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "api.hpp"
#include "build_settings.hpp"
#include "client/battle_net.hpp"
#include "game_folder.hpp"
#include "qm_core/clock.hpp"
#include "qm_core/locked.hpp"
#include "session.hpp"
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
  std::uint64_t sessions_begun = 0;           ///< Tells a waiting launch that the game was seen.
};

/// The one shared object of a running launcher. Any thread may use it.
///
/// Locks are taken in this order: `launch_gate_`, `game_`, then `settings_` or `session_`, and
/// those two never together.
class LauncherState {
 public:
  /// Reads the settings. Nothing is created on the disk until something is saved.
  /// The refresh token is kept in `credential`; the shipped program passes `session_credential()`.
  LauncherState(const Trust& trust, os::Path data_folder,
                std::unique_ptr<os::Credential> credential, Machine& on_machine = Machine::system(),
                Clock& by_clock = Clock::system());

  const std::string api_base;  ///< The service's origin, without a trailing "/".
  const net::Agent agent;
  const std::string release_public_key;
  const os::Path data_dir;
  Machine& machine;
  Clock& clock;

  // Settings. A setter that cannot save says so, and the new value holds until the program ends.

  [[nodiscard]] Settings settings_snapshot() const;
  [[nodiscard]] Result<Settings> set_wow_root(const os::Path& root);
  [[nodiscard]] Result<Settings> set_detected_wow_root(const WowInstall& install);
  [[nodiscard]] Result<Settings> set_channel(Channel channel);

  // The sign-in. Asking for a token may renew it, and other callers wait for that one renewal.

  /// None until tokens have been obtained in this run.
  [[nodiscard]] std::optional<std::string> session_id() const;
  /// None when signed out, and on any failure.
  [[nodiscard]] std::optional<std::string> access_token();
  /// A token for a task that began under the sign-in `expected_id`, unless that has ended.
  [[nodiscard]] Result<std::string> require_session(std::string_view expected_id);
  /// None when signed out. If the service refuses the current token, that signs the player out.
  [[nodiscard]] ApiResult<std::optional<Account>> account();
  /// Begins a new sign-in. On failure the previous one stays.
  [[nodiscard]] Result<> store_sign_in(SessionTokens tokens);
  /// Always signs out here, and fails if the service or the credential store could not be told.
  [[nodiscard]] Result<> sign_out();

  // The game.

  [[nodiscard]] bool game_running() const;
  /// Has Battle.net start the game, and waits until a poll has seen it. Succeeds at once if the
  /// game runs already, or another launch is still bringing Battle.net up.
  [[nodiscard]] Result<> launch_game(const WowInstall& install);
  /// Notices the game starting or ending. Gives the session that has just ended, if one has.
  [[nodiscard]] os::Io<std::optional<GameSession>> poll_game_session();
  /// Whether `session` began under a sign-in, and that one is still current.
  [[nodiscard]] bool is_still_signed_in(const GameSession& session) const;

 private:
  /// Each launch keeps its own copy, so that all who wait together get the same answer.
  struct PendingLaunch {
    SteadyTime deadline;
    std::uint64_t sessions_before;
  };

  [[nodiscard]] Result<Settings> save(const Settings& settings) const;
  [[nodiscard]] ApiResult<std::optional<std::string>> session_token(Session& session);
  /// Sends the request, or joins the one that is pending. None if the game turns out to run.
  [[nodiscard]] os::Io<std::optional<PendingLaunch>> request_game(const BattleNet& battle_net,
                                                                  const WowInstall& install);
  [[nodiscard]] Result<> wait_for_game(const PendingLaunch& launch);
  [[nodiscard]] os::Io<> track_if_running(GameTracking& game, const WowInstall& install);

  Locked<Settings> settings_;
  Locked<Session> session_;
  const std::unique_ptr<os::Credential> credential_;  ///< Used under the lock of `session_`.
  Locked<GameTracking> game_;
  std::mutex launch_gate_;  ///< Only ever tried, never waited for.
};

}  // namespace waypost
