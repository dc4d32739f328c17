// The part of `LauncherState` that starts the game and follows it.

#include <utility>

#include "state.hpp"

namespace waypost {
namespace {

using namespace std::chrono_literals;

constexpr auto game_start_limit = 45s;
constexpr auto game_start_poll = 250ms;

}  // namespace

bool LauncherState::game_running() const { return game_.lock()->game_session.has_value(); }

// The first test is needed because two empty ids compare equal: a game first seen while signed out
// would otherwise match a launcher that is still signed out.
bool LauncherState::is_still_signed_in(const GameSession& session) const {
  return session.session_id && session.session_id == session_id();
}

Result<> LauncherState::launch_game(const WowInstall& install) {
  // A press that finds another still making its request returns success at once, so Battle.net is
  // not asked twice.
  std::unique_lock gate{launch_gate_, std::try_to_lock};
  if (!gate || game_running()) return {};

  QM_ASSIGN(const auto battle_net, BattleNet::find(machine, clock));
  QM_ASSIGN(const auto state, battle_net.bring_up(install.executable));
  if (state == BattleNetState::game_running) return {};

  QM_ASSIGN(const auto launch, request_game(battle_net, install));
  // The wait happens outside the gate, so a further press can reach `request_game` and share this
  // launch's deadline.
  gate.unlock();
  return launch ? wait_for_game(*launch) : Result<>{};
}

auto LauncherState::request_game(const BattleNet& battle_net, const WowInstall& install)
    -> os::Io<std::optional<PendingLaunch>> {
  const auto game = game_.lock();
  if (!game->game_session && !game->launch_deadline) QM_TRY(track_if_running(*game, install));
  if (game->game_session) return std::nullopt;

  // A set deadline also marks a request as pending. It is set only after the request succeeds, so
  // a failed one leaves nothing to wait for.
  if (!game->launch_deadline) {
    QM_TRY(battle_net.request_launch());
    game->launch_deadline = clock.steady_now() + game_start_limit;
  }
  return PendingLaunch{*game->launch_deadline, game->sessions_begun};
}

Result<> LauncherState::wait_for_game(const PendingLaunch& launch) {
  for (;; clock.sleep_for(game_start_poll)) {
    const auto game = game_.lock();
    // This loop does not look for the process itself but waits for `track_if_running` to raise the
    // count. A count still shows a game that began and ended between two polls. `game` is released
    // before each sleep, so a poll can take the lock.
    if (game->sessions_begun != launch.sessions_before) return {};
    if (clock.steady_now() < launch.deadline) continue;

    // Another launch that waited with this one may have cleared it, and a later one set its own.
    if (game->launch_deadline == launch.deadline) game->launch_deadline.reset();
    return fail(
        "WoW Forever did not start. Check Battle.net for sign-in or updates, then press Play "
        "again.");
  }
}

os::Io<std::optional<GameSession>> LauncherState::poll_game_session() {
  const auto game = game_.lock();
  if (!game->game_session) {
    if (const auto install = current_game_install(*this)) QM_TRY(track_if_running(*game, *install));
    return std::nullopt;
  }
  // The stored folder may have changed since, so it is the tracked install that is looked for.
  QM_ASSIGN(const auto running,
            machine.find_game_processes(game->game_session->install.executable));
  if (!running.empty()) return std::nullopt;
  // Hands the ended session over once: the next poll finds none tracked and looks for a new game.
  return std::exchange(game->game_session, std::nullopt);
}

// The caller holds the lock that guards `game`. Raising the count is what ends the wait in
// `wait_for_game`.
os::Io<> LauncherState::track_if_running(GameTracking& game, const WowInstall& install) {
  QM_ASSIGN(const auto started, machine.earliest_game_start(install.executable));
  if (!started) return {};
  game.game_session = {install, session_id(), *started};
  game.launch_deadline.reset();
  ++game.sessions_begun;
  return {};
}

}  // namespace waypost
