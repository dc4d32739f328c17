/*
 * Answers questions about processes, windows and install folders by passing them on to the
 * operating system. One shared object does this behind the Machine interface. The earliest start
 * is worked out through that interface alone, so it holds for any implementation.
 */
#include "client/machine.hpp"

#include <algorithm>

#include "qm_os/environment.hpp"
#include "qm_os/registry.hpp"

namespace waypost {
namespace {

std::optional<os::Path> battle_net_folder_from_registry(os::RegistryView view) {
  const os::RegistryKey key{os::Hive::local_machine,
                            R"(SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Battle.net)",
                            view};
  const auto folder = os::read_registry_text(key, "InstallLocation");
  return folder ? std::optional{os::Path{*folder}} : std::nullopt;
}

std::optional<os::Path> battle_net_folder_from_env(std::string_view variable) {
  const auto programs = os::environment_variable(variable);
  return programs ? std::optional{os::Path{*programs} / "Battle.net"} : std::nullopt;
}

class SystemMachine final : public Machine {
 public:
  os::Io<std::vector<FoundProcess>> find_game_processes(const os::Path& executable) override {
    // Qualified because the plain name would find this member, which hides the free function.
    return waypost::find_game_processes(ProcessList::system(), executable);
  }

  std::optional<os::ProcessId> window_owner(std::string_view title) override {
    return os::window_owner(title);
  }

  std::vector<os::Path> battle_net_folders() override {
    std::vector<os::Path> folders;
    // The recorded install location comes before guesses from the usual program folders. The same
    // folder may be listed twice, and nothing here checks that it exists or is absolute.
    for (const auto& folder : {battle_net_folder_from_registry(os::RegistryView::bits32),
                               battle_net_folder_from_registry(os::RegistryView::bits64),
                               battle_net_folder_from_env("ProgramFiles(x86)"),
                               battle_net_folder_from_env("ProgramFiles")}) {
      if (folder) folders.push_back(*folder);
    }
    return folders;
  }

  os::Io<> start(const os::Command& command) override { return os::start_detached(command); }
};

}  // namespace

Machine& Machine::system() {
  static auto& machine = *new SystemMachine;  // Never destroyed, since the watcher never ends.
  return machine;
}

os::Io<std::optional<WallTime>> Machine::earliest_game_start(const os::Path& executable) {
  QM_ASSIGN(const auto processes, find_game_processes(executable));
  // std::ranges::min must not be given an empty range, so this check has to come first.
  if (processes.empty()) return std::nullopt;
  return std::ranges::min(processes, {}, &FoundProcess::started).started;
}

}  // namespace waypost
