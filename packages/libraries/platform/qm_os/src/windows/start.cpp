#include "start.hpp"

#include "qm_os/windows/win32.hpp"

namespace qm::os {

Io<> start_checked(const Command& command) {
  // The first word is read by a simpler rule than the others, and a path holds no quotation mark.
  std::string words = '"' + command.program.text() + '"';
  for (const auto& argument : command.arguments) words += ' ' + quote_argument(argument);

  const auto program = to_wide(command.program.text());
  const auto folder = to_wide(command.folder.value_or(Path{}).text());
  auto line = to_wide(words);
  STARTUPINFOW startup{.cb = sizeof startup};
  PROCESS_INFORMATION started{};
  QM_TRY(check(CreateProcessW(program.c_str(), line.data(), nullptr, nullptr,
                              /*bInheritHandles=*/FALSE, DETACHED_PROCESS, nullptr,
                              command.folder ? folder.c_str() : nullptr, &startup, &started)));
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return {};
}

}  // namespace qm::os
