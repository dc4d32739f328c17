#pragma once

// The launcher's one periodic activity. Every two seconds it notices the game starting or ending,
// and every half hour it reminds the page to look for updates.

#include <functional>
#include <memory>

#include "qm_shell/app_handle.hpp"
#include "state.hpp"

namespace waypost {

class Watcher {
 public:
  /// What a pass can set in motion. If one fails, that is reported and the watching goes on.
  struct Actions {
    std::function<Result<>(std::string_view event, const json::Value& payload)> emit;
    std::function<os::Io<>(GameSession ended)> start_journal_sync;
  };

  Watcher(LauncherState& launcher, Actions actions);

  void pass();

 private:
  void announce_updates_due();
  void announce_game(bool running);
  void sync_journals(GameSession ended);

  LauncherState& launcher_;
  Actions actions_;
  SteadyTime update_timer_;
  bool game_was_running_ = false;
};

/// Starts the thread that makes the passes, for as long as the process lives.
[[nodiscard]] os::Io<> spawn_watcher(shell::AppHandle app, std::shared_ptr<LauncherState> launcher);

}  // namespace waypost
