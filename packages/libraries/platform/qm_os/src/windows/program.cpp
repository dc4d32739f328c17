#include "qm_os/program.hpp"

#include <array>

#include "qm_core/owned.hpp"
#include "qm_os/windows/win32.hpp"

// These need <windows.h> before them.
#include <shellapi.h>
#include <shlobj.h>

namespace qm::os {

std::vector<std::string> command_line() {
  int count = 0;
  const Owned<wchar_t*, LocalFree> list{CommandLineToArgvW(GetCommandLineW(), &count)};
  std::vector<std::string> arguments;
  for (int index = 0; index < count; ++index) arguments.push_back(from_wide(list.get()[index]));
  return arguments;
}

void exit_process(int code) {
  // ExitProcess would run each DLL's clean-up after stopping threads that may hold its locks.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(code));
  ExitProcess(static_cast<UINT>(code));
}

Io<Path> known_folder(KnownFolder folder) {
  const auto& id =
      folder == KnownFolder::roaming_data ? FOLDERID_RoamingAppData : FOLDERID_LocalAppData;
  wchar_t* text = nullptr;
  const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &text);
  const Owned<wchar_t, CoTaskMemFree> owned{text};
  if (FAILED(result)) return fail(Error::from_code(result));
  return Path{from_wide(text)};
}

Io<std::string> read_standard_input() {
  std::array<char, 4096> buffer{};
  DWORD count = 0;
  if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer.data(), buffer.size(), &count, nullptr) &&
      GetLastError() != ERROR_BROKEN_PIPE) {
    return last_error();
  }
  return std::string{buffer.data(), count};
}

Io<> write_standard_output(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD count = 0;
    QM_TRY(check(WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(),
                           static_cast<DWORD>(bytes.size()), &count, nullptr)));
    bytes.remove_prefix(count);
  }
  return {};
}

}  // namespace qm::os
