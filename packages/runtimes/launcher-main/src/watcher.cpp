/*
 * Watches the game from a background thread and emits events when something is due or has changed.
 * Every two seconds or so a pass checks the update timer, polls the game session, announces a
 * change of the running state, and starts a journal sync for a session that has ended. Watcher
 * acts on the outside through its Actions, which run_watcher supplies. An action that returns an
 * error is reported, and the loop goes on.
 */
#include "watcher.hpp"

#include "journal/automatic_sync.hpp"
#include "qm_core/report.hpp"
#include "qm_os/thread.hpp"

namespace waypost {
namespace {

using namespace std::chrono_literals;

constexpr auto pause = 2s;
constexpr auto update_period = 1800s;

[[noreturn]] void run_watcher(const shell::AppHandle& app,
                              const std::shared_ptr<LauncherState>& launcher) {
  const auto emit = [&](std::string_view event, const json::Value& payload) {
    return app.emit(event, payload);
  };
  // The sync gets its own thread, so a long one does not hold up the passes. That thread owns
  // copies of all it uses, the shared pointer included.
  const auto start_journal_sync = [&](GameSession ended) -> os::Io<> {
    QM_TRY(
        os::Thread::start([app, launcher, ended] { journal_sync_thread(app, *launcher, ended); }));
    return {};
  };
  // The sleep is the loop's step, so the first pass runs at once.
  for (Watcher watcher{*launcher, {emit, start_journal_sync}};; launcher->clock.sleep_for(pause)) {
    watcher.pass();
  }
}

}  // namespace

// The timer starts now, so the first updates-due event comes half an hour after the start and not
// with it.
Watcher::Watcher(LauncherState& launcher, Actions actions)
    : launcher_{launcher},
      actions_{std::move(actions)},
      update_timer_{launcher.clock.steady_now()} {}

void Watcher::pass() {
  if (launcher_.clock.steady_now() - update_timer_ >= update_period) announce_updates_due();

  // A poll that fails has changed nothing, and the next one is not far off.
  auto ended = launcher_.poll_game_session().value_or(std::nullopt);
  const bool running = launcher_.game_running();
  // A game closed and reopened between two passes ends a session while `running` stays true, so an
  // ended session is announced as well.
  if (ended || running != game_was_running_) announce_game(running);
  if (ended && launcher_.is_still_signed_in(*ended)) sync_journals(*std::move(ended));
}

void Watcher::announce_updates_due() {
  // Reset before sending, so a failed event waits a full period and is not repeated at each pass.
  update_timer_ = launcher_.clock.steady_now();
  if (const auto sent = actions_.emit("updates-due", nullptr); !sent) {
    report("Could not schedule an update check: {}", sent.error());
  }
}

void Watcher::announce_game(bool running) {
  // Remembered even if sending fails, so the same state is not announced again at each pass.
  game_was_running_ = running;
  if (const auto sent = actions_.emit("game-running", running); !sent) {
    report("Game status unavailable: {}", sent.error());
  }
}

void Watcher::sync_journals(GameSession ended) {
  if (const auto started = actions_.start_journal_sync(std::move(ended)); !started) {
    report("failed to spawn thread: {}", started.error());
  }
}

os::Io<> spawn_watcher(shell::AppHandle app, std::shared_ptr<LauncherState> launcher) {
  // Capturing by value gives the thread its own share of the launcher state, which keeps it alive
  // after the caller lets go.
  QM_TRY(os::Thread::start([=] { run_watcher(app, launcher); }));
  return {};
}

}  // namespace waypost
