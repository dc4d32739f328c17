#pragma once

// What the stand-ins for Battle.net and the game share. Both are steered through files in their
// working folder, which reaches them equally well on Linux and under Wine.

#include <string_view>

#include "qm_os/error.hpp"

namespace stand_in {

using namespace qm;

/// Writes the file "running", and returns when somebody has removed it.
[[nodiscard]] os::Io<> run_until_stopped();

/// Reports a failure, and gives the exit code for `outcome`.
[[nodiscard]] int exit_code(const Result<>& outcome);

// These two do nothing on Linux, where the launcher sees no windows.
void show_window(std::string_view title);
void handle_window_messages();

}  // namespace stand_in
