#pragma once

#include <string_view>

#include "qm_os/path.hpp"

namespace qm::test {

/// A program of this build, by its name without ".exe".
[[nodiscard]] os::Path built_program(std::string_view name);

/// Puts a copy of it at `target`, with the folders above.
void copy_program(std::string_view name, const os::Path& target);

}  // namespace qm::test
