#include "client/machine.hpp"

#include <algorithm>

#include "qm_os/environment.hpp"
#include "qm_os/file.hpp"
#include "qm_os/registry.hpp"

namespace waypost {
namespace {

/// None for a process that runs another file, or runs for somebody else.
os::Io<std::optional<WallTime>> start_if_ours(const os::Process& process,
                                              const os::Path& executable) {
  QM_ASSIGN(const auto image, process.image_path());
  QM_ASSIGN(const auto running, os::canonical(image));
  QM_ASSIGN(const auto wanted, os::canonical(executable));
  if (running != wanted) return std::nullopt;

  QM_ASSIGN(const auto launcher, os::Process::current());
  QM_ASSIGN(const auto our_logon, launcher.logon_session_id());
  QM_ASSIGN(const auto its_logon, process.logon_session_id());
  if (its_logon != our_logon) return std::nullopt;

  QM_ASSIGN(const WallTime started, process.start_time());
  if (started < WallTime{}) return fail(os::Error{"Invalid client start time"});
  return std::chrono::floor<std::chrono::seconds>(started);
}

os::Io<std::optional<WallTime>> start_if_running(os::ProcessId id, const os::Path& executable) {
  QM_ASSIGN(const auto process, os::Process::open(id));
  if (!process) return std::nullopt;
  auto started = start_if_ours(*process, executable);
  // Asked last, because an exit at any point is the explanation for a question that failed.
  QM_ASSIGN(const bool exited, process->has_exited());
  return exited ? std::nullopt : started;
}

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
    QM_ASSIGN(const auto ids, os::list_pids_by_exe_name(executable.file_name().value_or("")));
    std::vector<FoundProcess> found;
    for (const os::ProcessId id : ids) {
      QM_ASSIGN(const auto started, start_if_running(id, executable));
      if (started) found.push_back({id, *started});
    }
    return found;
  }

  std::optional<os::ProcessId> window_owner(std::string_view title) override {
    return os::window_owner(title);
  }

  std::vector<os::Path> battle_net_folders() override {
    std::vector<os::Path> folders;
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
  if (processes.empty()) return std::nullopt;
  return std::ranges::min(processes, {}, &FoundProcess::started).started;
}

}  // namespace waypost
