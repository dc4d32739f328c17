#include "qm_os/process.hpp"

#include "qm_core/text.hpp"
#include "qm_os/windows/win32.hpp"

// After <windows.h>, which it needs and does not include.
#include <tlhelp32.h>

namespace qm::os {
namespace {

Io<Handle> open_process(ProcessId id) {
  return Handle::adopt(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
}

}  // namespace

ProcessId current_process_id() { return GetCurrentProcessId(); }

Io<std::vector<ProcessId>> list_pids_by_exe_name(std::string_view name) {
  QM_ASSIGN(const Handle snapshot, Handle::adopt(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)));
  PROCESSENTRY32W entry{.dwSize = sizeof entry};
  QM_TRY(check(Process32FirstW(snapshot.get(), &entry)));
  std::vector<ProcessId> ids;
  do {
    if (equal_ignoring_case(from_wide(entry.szExeFile), name)) ids.push_back(entry.th32ProcessID);
  } while (Process32NextW(snapshot.get(), &entry));
  return ids;
}

Io<std::optional<Process>> Process::open(ProcessId id) {
  auto handle = open_process(id);
  if (handle) return Process{*std::move(handle)};
  if (handle.error().code == ERROR_INVALID_PARAMETER) return std::nullopt;
  return fail(handle.error());
}

Io<Process> Process::current() {
  QM_ASSIGN(Handle handle, open_process(GetCurrentProcessId()));
  return Process{std::move(handle)};
}

Io<bool> Process::has_exited() const {
  const DWORD outcome = WaitForSingleObject(handle_.get(), 0);
  if (outcome == WAIT_FAILED) return last_error();
  return outcome == WAIT_OBJECT_0;
}

Io<Path> Process::image_path() const {
  DWORD length = 32'767;  // No path is longer, and this call does not tell how much it needs.
  std::wstring buffer(length, L'\0');
  QM_TRY(check(QueryFullProcessImageNameW(handle_.get(), 0, buffer.data(), &length)));
  return Path{from_wide({buffer.data(), length})};
}

Io<std::uint64_t> Process::logon_session_id() const {
  HANDLE opened = nullptr;
  QM_TRY(check(OpenProcessToken(handle_.get(), TOKEN_QUERY, &opened)));
  QM_ASSIGN(const Handle token, Handle::adopt(opened));
  TOKEN_STATISTICS statistics{};
  DWORD size = sizeof statistics;
  QM_TRY(check(GetTokenInformation(token.get(), TokenStatistics, &statistics, size, &size)));
  const LUID id = statistics.AuthenticationId;
  return static_cast<std::uint64_t>(id.HighPart) << 32 | id.LowPart;
}

Io<WallTime> Process::start_time() const {
  FILETIME created{}, exited{}, in_kernel{}, in_user{};
  QM_TRY(check(GetProcessTimes(handle_.get(), &created, &exited, &in_kernel, &in_user)));
  return to_wall_time(created);
}

std::optional<ProcessId> window_owner(std::string_view title) {
  const HWND window = FindWindowW(nullptr, to_wide(title).c_str());
  DWORD owner = 0;
  if (!window || !GetWindowThreadProcessId(window, &owner)) return std::nullopt;
  return owner;
}

}  // namespace qm::os
