#pragma once

#include "qm_shell/app_handle.hpp"
#include "session.hpp"
#include "state.hpp"

namespace waypost {

/// Sends the player to the provider's login in the system's browser, waits up to five minutes for
/// them to come back, and gives the verified tokens. It stores no token and takes no lock.
[[nodiscard]] Result<SessionTokens> sign_in_interactive(const LauncherState& launcher,
                                                        const shell::AppHandle& app);

}  // namespace waypost
