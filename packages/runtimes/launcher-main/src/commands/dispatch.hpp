#pragma once

#include "names.hpp"
#include "qm_shell/command.hpp"

namespace waypost {

/// The page's only way to the launcher. Each accepted call runs on a thread of its own, so this
/// returns at once and no command ever waits for another. False if there is no such command.
bool dispatch_command(shell::CommandRequest& request);

}  // namespace waypost
