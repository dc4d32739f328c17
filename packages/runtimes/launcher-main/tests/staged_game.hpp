#pragma once

// A launcher whose processes and time are played by the test, so that a minute takes no time.

#include <functional>
#include <map>

#include "fixtures.hpp"

namespace waypost {

/// Sleeping moves it on, and runs whatever was planned for the time that passes.
class StagedClock final : public Clock {
 public:
  using Time = std::chrono::milliseconds;

  static constexpr WallTime origin{std::chrono::seconds{1'800'000'000}};

  [[nodiscard]] WallTime now() const override { return origin + elapsed; }
  [[nodiscard]] SteadyTime steady_now() const override { return SteadyTime{elapsed}; }

  void sleep_for(Time duration) override {
    elapsed += duration;
    while (!plans_.empty() && plans_.begin()->first <= elapsed) {
      plans_.extract(plans_.begin()).mapped()();
    }
  }

  void at(Time time, std::function<void()> action) { plans_.emplace(time, std::move(action)); }

  Time elapsed{};

 private:
  std::multimap<Time, std::function<void()>> plans_;
};

class StagedMachine final : public Machine {
 public:
  os::Io<std::vector<FoundProcess>> find_game_processes(const os::Path& executable) override {
    if (query_error) return fail(*query_error);
    return processes[executable.text()];
  }
  std::optional<os::ProcessId> window_owner(std::string_view title) override {
    return title == "Battle.net" ? battle_net_window : std::nullopt;
  }
  std::vector<os::Path> battle_net_folders() override { return folders; }
  os::Io<> start(const os::Command& command) override {
    started.push_back(command);
    return on_start(command);
  }

  std::map<std::string, std::vector<FoundProcess>> processes;  ///< By executable.
  std::optional<os::Error> query_error;
  std::optional<os::ProcessId> battle_net_window;
  std::vector<os::Path> folders;
  std::vector<os::Command> started;
  std::function<os::Io<>(const os::Command&)> on_start = [](auto&) { return os::Io<>{}; };
};

/// The game is installed and chosen, and nothing runs.
class StagedGame : public testing::Test {
 protected:
  StagedGame() { launcher.set_wow_root(install.root).value(); }

  /// Gives the new process's id.
  os::ProcessId run(const os::Path& executable, std::chrono::seconds age = {}) {
    machine.processes[executable.text()].push_back({++last_id_, clock.now() - age});
    return last_id_;
  }
  void quit(const os::Path& executable) { machine.processes.erase(executable.text()); }

  const test::Sandbox sandbox{game_files()};
  const WowInstall install = check_game_folder(sandbox / "WoW").value();
  StagedClock clock;
  StagedMachine machine;
  LauncherState launcher{built_in_trust(), sandbox / "data", os::Credential::in_memory(), machine,
                         clock};

 private:
  os::ProcessId last_id_ = 0;
};

}  // namespace waypost
