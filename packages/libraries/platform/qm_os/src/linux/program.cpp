#include "qm_os/program.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "qm_core/text.hpp"
#include "qm_os/environment.hpp"
#include "qm_os/file.hpp"

namespace qm::os {
namespace {

/// The XDG rules ignore a variable that does not hold an absolute path.
std::optional<Path> folder_in(const char* variable) {
  const Path folder{environment_variable(variable).value_or("")};
  return folder.is_absolute() ? std::optional{folder} : std::nullopt;
}

}  // namespace

std::vector<std::string> command_line() {
  const auto text = read_file(Path{"/proc/self/cmdline"}).value_or("");
  auto arguments = split(text, {"\0", 1});
  arguments.pop_back();  // What follows the last terminator.
  return {arguments.begin(), arguments.end()};
}

void exit_process(int code) { ::_exit(code); }

Io<Path> known_folder(KnownFolder folder) {
  const bool roaming = folder == KnownFolder::roaming_data;
  if (auto chosen = folder_in(roaming ? "XDG_DATA_HOME" : "XDG_CACHE_HOME")) return *chosen;
  if (const auto home = folder_in("HOME")) return *home / (roaming ? ".local/share" : ".cache");
  return fail(Error{"HOME names no folder"});
}

Io<std::string> read_standard_input() {
  std::array<char, 4096> buffer{};
  const auto count = TEMP_FAILURE_RETRY(::read(STDIN_FILENO, buffer.data(), buffer.size()));
  if (count < 0) return last_error();
  return std::string{buffer.data(), static_cast<std::size_t>(count)};
}

Io<> write_standard_output(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto count = TEMP_FAILURE_RETRY(::write(STDOUT_FILENO, bytes.data(), bytes.size()));
    if (count < 0) return last_error();
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return {};
}

}  // namespace qm::os
