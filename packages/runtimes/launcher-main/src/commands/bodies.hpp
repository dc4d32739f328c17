#pragma once

// The work of each command: plain blocking functions that give a value, or the one sentence that
// the page shows.

#include "qm_shell/app_handle.hpp"
#include "state.hpp"

namespace waypost {}  // namespace waypost
