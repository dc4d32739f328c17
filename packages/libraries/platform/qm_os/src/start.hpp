#pragma once

#include "qm_os/process.hpp"

namespace qm::os {

/// The system's half of `start_detached`, for a command that has passed its checks.
[[nodiscard]] Io<> start_checked(const Command& command);

}  // namespace qm::os
