#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "build_settings.hpp"
#include "names.hpp"
#include "qm_shell/host.hpp"

namespace waypost {

enum class CredentialKeeping { system_store, memory };

/// What a launcher runs with. The shipped program takes the defaults.
struct Surroundings {
  Trust trust = built_in_trust();
  std::optional<os::Path> data_dir;  ///< In place of the user's own.
  CredentialKeeping credentials = CredentialKeeping::system_store;
};

/// Whether "--startup" is among the arguments and "--after-update" is not. Windows passes the
/// first at log-on; the second follows an update that the player asked for and waits to see.
[[nodiscard]] bool started_hidden(std::span<const std::string> arguments);

/// The launcher's whole life, on the main thread. `command_line` begins with the program's path.
///
/// Gives the exit code: 0, or 1 if the application cannot be built, or 101 if it cannot be set up.
/// Its other threads are still running then, and are abandoned with the process.
[[nodiscard]] int launcher_main(std::unique_ptr<shell::Host> host,
                                std::vector<std::string> command_line,
                                const Surroundings& surroundings = {});

}  // namespace waypost
