/*
 * Finds the installed Battle.net, starts it when needed and asks it to launch the game. Readiness
 * is inferred from its processes, their age and a window, and bring_up polls that until a
 * deadline. The launch request is a separate call that checks no state itself. The object keeps
 * references to the machine and the clock, so both must outlive it.
 */
#include "client/battle_net.hpp"

#include <algorithm>

#include "qm_os/file.hpp"

namespace waypost {
namespace {

using namespace std::chrono_literals;

/// The first one only starts the second, which is the one that stays.
constexpr auto starter_name = "Battle.net Launcher.exe";
constexpr auto process_name = "Battle.net.exe";
constexpr auto window_title = "Battle.net";
constexpr auto launch_argument = "--exec=launch WoWF";

constexpr auto ready_with_window = 5s;
constexpr auto ready_regardless = 15s;
constexpr auto start_limit = 60s;
constexpr auto start_poll = 500ms;

}  // namespace

Result<BattleNet> BattleNet::find(Machine& machine, Clock& clock) {
  for (const auto& folder : machine.battle_net_folders()) {
    if (!folder.is_absolute()) continue;
    // Folder order outranks the choice of program: an earlier folder with only the second program
    // wins over a later one with both.
    for (const auto* program : {starter_name, process_name}) {
      if (os::is_file(folder / program)) return BattleNet{machine, clock, folder, program};
    }
  }
  return fail(
      "Battle.net was not found. Install or repair the Battle.net desktop app and try again.");
}

os::Io<BattleNetState> BattleNet::battle_net_state(const os::Path& game) const {
  QM_ASSIGN(const auto games, machine_.find_game_processes(game));
  if (!games.empty()) return BattleNetState::game_running;
  QM_ASSIGN(const auto processes, machine_.find_game_processes(folder_ / process_name));
  if (processes.empty()) return BattleNetState::not_running;

  // The oldest process sets the age, so one that starts later does not reset it. At 4 s the state
  // is starting, at 8 s it depends on the window, and at 15 s it is ready.
  const auto age = clock_.now() - std::ranges::min(processes, {}, &FoundProcess::started).started;
  if (age >= ready_regardless) return BattleNetState::ready;
  if (age < ready_with_window) return BattleNetState::starting;
  const auto owner = machine_.window_owner(window_title);
  // Another program may use the same title, so the window's owner must be among the processes
  // found.
  const bool has_window = owner && std::ranges::count(processes, *owner, &FoundProcess::id) > 0;
  return has_window ? BattleNetState::ready : BattleNetState::starting;
}

Result<BattleNetState> BattleNet::bring_up(const os::Path& game) const {
  // Steady time keeps a change to the computer's clock from moving the limit.
  const SteadyTime deadline = clock_.steady_now() + start_limit;
  QM_ASSIGN(auto state, battle_net_state(game));
  if (state == BattleNetState::not_running) QM_TRY(machine_.start({program_, {}, folder_}));

  // The program is started at most once. In this loop not_running means waiting for its process to
  // appear.
  while (state == BattleNetState::not_running || state == BattleNetState::starting) {
    clock_.sleep_for(start_poll);
    if (clock_.steady_now() >= deadline) {
      return fail(
          "Battle.net did not finish starting. Check for sign-in prompts or updates and try "
          "again.");
    }
    QM_ASSIGN(state, battle_net_state(game));
  }
  return state;
}

os::Io<> BattleNet::request_launch() const {
  return machine_.start({program_, {launch_argument}, folder_});
}

}  // namespace waypost
