#pragma once

#include <optional>

#include "state.hpp"
#include "sync/checked.hpp"

namespace waypost {

struct CheckedInstall {
  Checked checked;
  WowInstall install;
};

/// Fetches and verifies the current release, and tells what installing it would do to the stored
/// game folder. It changes nothing. With no channel requested, it asks for the stored one if the
/// account has Canary access, and for the stable one if not.
[[nodiscard]] Result<CheckedInstall> check_release(LauncherState& launcher,
                                                   std::optional<Channel> requested);

}  // namespace waypost
