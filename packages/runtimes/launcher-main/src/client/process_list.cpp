#include "client/process_list.hpp"

#include <optional>

#include "qm_os/file.hpp"

namespace waypost {
namespace {

/// What Windows answers a standard user who asks about another user's process or its token.
bool is_denied(const os::Error& error) { return error.kind == os::ErrorKind::access_denied; }

/// What each candidate is held against: our file and our logon. Each is asked of the system once a
/// call, when a candidate first needs it, so a call that finds no candidate asks neither.
class Ours {
 public:
  Ours(ProcessList& processes, const os::Path& executable)
      : processes_{processes}, executable_{executable} {}

  os::Io<os::Path> file() {
    if (!file_) {
      QM_ASSIGN(file_, os::canonical(executable_));
    }
    return *file_;
  }

  os::Io<std::uint64_t> logon() {
    if (!logon_) {
      QM_ASSIGN(logon_, processes_.our_logon_session_id());
    }
    return *logon_;
  }

 private:
  ProcessList& processes_;
  const os::Path& executable_;
  std::optional<os::Path> file_;
  std::optional<std::uint64_t> logon_;
};

/// None for a process that runs another file, or runs for somebody else.
os::Io<std::optional<WallTime>> start_if_ours(Ours& ours, const ProcessList::Process& process) {
  QM_ASSIGN(const auto image, process.image_path());
  QM_ASSIGN(const auto running, os::canonical(image));
  QM_ASSIGN(const auto wanted, ours.file());
  if (running != wanted) return std::nullopt;

  QM_ASSIGN(const auto our_logon, ours.logon());
  const auto its_logon = process.logon_session_id();
  if (!its_logon) {
    if (is_denied(its_logon.error())) return std::nullopt;
    return fail(its_logon.error());
  }
  if (*its_logon != our_logon) return std::nullopt;

  QM_ASSIGN(const WallTime started, process.start_time());
  if (started < WallTime{}) return fail(os::Error{"Invalid client start time"});
  return std::chrono::floor<std::chrono::seconds>(started);
}

os::Io<std::optional<WallTime>> start_if_running(ProcessList& processes, Ours& ours,
                                                 os::ProcessId id) {
  auto opened = processes.open(id);
  if (!opened) {
    if (is_denied(opened.error())) return std::nullopt;
    return fail(opened.error());
  }
  const auto process = *std::move(opened);
  if (!process) return std::nullopt;
  auto started = start_if_ours(ours, *process);
  // Asked last, because an exit at any point is the explanation for a question that failed.
  QM_ASSIGN(const bool exited, process->has_exited());
  return exited ? std::nullopt : started;
}

class SystemProcess final : public ProcessList::Process {
 public:
  explicit SystemProcess(os::Process process) : process_{std::move(process)} {}

  os::Io<bool> has_exited() const override { return process_.has_exited(); }
  os::Io<os::Path> image_path() const override { return process_.image_path(); }
  os::Io<std::uint64_t> logon_session_id() const override { return process_.logon_session_id(); }
  os::Io<WallTime> start_time() const override { return process_.start_time(); }

 private:
  os::Process process_;
};

class SystemProcessList final : public ProcessList {
 public:
  os::Io<std::vector<os::ProcessId>> ids_by_exe_name(std::string_view name) override {
    return os::list_pids_by_exe_name(name);
  }

  os::Io<std::unique_ptr<Process>> open(os::ProcessId id) override {
    QM_ASSIGN(auto process, os::Process::open(id));
    if (!process) return nullptr;
    return std::make_unique<SystemProcess>(*std::move(process));
  }

  os::Io<std::uint64_t> our_logon_session_id() override {
    QM_ASSIGN(const auto launcher, os::Process::current());
    return launcher.logon_session_id();
  }
};

}  // namespace

ProcessList& ProcessList::system() {
  // Never destroyed, since the watcher never ends.
  static auto& processes = *new SystemProcessList;
  return processes;
}

os::Io<std::vector<FoundProcess>> find_game_processes(ProcessList& processes,
                                                      const os::Path& executable) {
  QM_ASSIGN(const auto ids, processes.ids_by_exe_name(executable.file_name().value_or("")));
  Ours ours{processes, executable};
  std::vector<FoundProcess> found;
  for (const os::ProcessId id : ids) {
    QM_ASSIGN(const auto started, start_if_running(processes, ours, id));
    if (started) found.push_back({id, *started});
  }
  return found;
}

}  // namespace waypost
