#pragma once

// This program's own process, and the user it runs for.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm_os/error.hpp"
#include "qm_os/path.hpp"

namespace qm::os {

/// The program's path as it was started, then its arguments. `main` is not given them as UTF-8
/// on Windows.
[[nodiscard]] std::vector<std::string> command_line();

/// Ends the process at once. No destructor runs, since other threads may still use the objects.
[[noreturn]] void exit_process(int code);

enum class KnownFolder {
  roaming_data,  ///< On Linux, the XDG data home.
  local_data,    ///< On Linux, the XDG cache home.
};
/// The folder need not exist yet.
[[nodiscard]] Io<Path> known_folder(KnownFolder folder);

/// Waits for bytes on standard input, and gives them unchanged. Empty at the end of the input.
[[nodiscard]] Io<std::string> read_standard_input();
/// Unbuffered, and with no translation of line ends.
[[nodiscard]] Io<> write_standard_output(std::string_view bytes);

}  // namespace qm::os
