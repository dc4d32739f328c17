#pragma once

// A place for a program that is about to be run, where no other user can swap it for another.

#include <string_view>

#include "qm_os/error.hpp"
#include "qm_os/path.hpp"

namespace qm::os {

/// Makes `name` in the system's temporary folder, and gives its absolute path. From its first
/// moment only this user can open it. A folder that is already there is never taken over.
[[nodiscard]] Io<Path> create_private_folder(std::string_view name);

/// Lets this user run the file. On Windows its name has decided that already.
[[nodiscard]] Io<> make_executable(const Path& file);

}  // namespace qm::os
