// A process is its folder in /proc. An open folder keeps naming that one process.

#include "qm_os/process.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <ctime>

#include "qm_core/text.hpp"
#include "qm_os/file.hpp"

namespace qm::os {
namespace {

Io<Handle> open_folder(const std::string& path) {
  return Handle::adopt(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

/// Gives nothing with the reason in `errno`, because most failures here are not worth a message.
std::optional<std::string> read_link(const Handle& folder, const std::string& name) {
  std::array<char, PATH_MAX> buffer;
  const auto length = ::readlinkat(folder.get(), name.c_str(), buffer.data(), buffer.size());
  if (length < 0) return std::nullopt;
  return std::string{buffer.data(), static_cast<std::size_t>(length)};
}

bool means_gone(const Error& error) { return error.code == ENOENT || error.code == ESRCH; }

Io<std::chrono::milliseconds> start_since_boot(const Handle& process) {
  QM_ASSIGN(const auto status,
            read_file(Path{fmt::format("/proc/self/fd/{}/stat", process.get())}));
  // The 22nd field. The second is a name in brackets, which may hold anything.
  const auto fields = split(std::string_view{status}.substr(status.rfind(')') + 1), " ");
  const auto ticks = fields.size() > 20 ? parse_number<std::int64_t>(fields[20]) : std::nullopt;
  if (!ticks) return fail(Error{"the process has no start time"});
  return std::chrono::milliseconds{*ticks * 1000 / ::sysconf(_SC_CLK_TCK)};
}

WallTime boot_time() {
  const WallTime now = Clock::system().now();
  timespec uptime{};
  ::clock_gettime(CLOCK_BOOTTIME, &uptime);
  return now - std::chrono::seconds{uptime.tv_sec} - std::chrono::nanoseconds{uptime.tv_nsec};
}

}  // namespace

ProcessId current_process_id() { return static_cast<ProcessId>(::getpid()); }

Io<std::vector<ProcessId>> list_pids_by_exe_name(std::string_view name) {
  QM_ASSIGN(const Handle folder, open_folder("/proc"));
  QM_ASSIGN(const auto entries, list_directory(Path{"/proc"}));
  std::vector<ProcessId> ids;
  for (const auto& entry : entries) {
    const auto id = parse_number<ProcessId>(entry.name);
    const auto image = id ? read_link(folder, entry.name + "/exe") : std::nullopt;
    if (image && equal_ignoring_case(image->substr(image->rfind('/') + 1), name))
      ids.push_back(*id);
  }
  return ids;
}

Io<std::optional<Process>> Process::open(ProcessId id) {
  auto folder = open_folder(fmt::format("/proc/{}", id));
  if (folder) return Process{*std::move(folder)};
  if (means_gone(folder.error())) return std::nullopt;
  return fail(folder.error());
}

Io<Process> Process::current() {
  QM_ASSIGN(Handle folder, open_folder("/proc/self"));
  return Process{std::move(folder)};
}

// A process loses its image as it exits, before anybody has waited for it.
Io<bool> Process::has_exited() const {
  const auto image = image_path();
  if (!image && !means_gone(image.error())) return fail(image.error());
  return !image;
}

Io<Path> Process::image_path() const {
  auto image = read_link(handle_, "exe");
  if (!image) return last_error();
  return Path{*std::move(image)};
}

Io<std::uint64_t> Process::logon_session_id() const {
  struct stat status{};
  if (::fstat(handle_.get(), &status) != 0) return last_error();
  return status.st_uid;
}

Io<WallTime> Process::start_time() const {
  QM_ASSIGN(const auto since_boot, start_since_boot(handle_));
  return boot_time() + since_boot;
}

std::optional<ProcessId> window_owner(std::string_view) { return std::nullopt; }

}  // namespace qm::os
