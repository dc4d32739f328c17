#pragma once

// The Linux machine that the tests run on, as seen from a native build and from under Wine.

#include <string>

#include "qm_os/path.hpp"

namespace qm::test::host {

[[nodiscard]] std::string name_of(const os::Path& path);
[[nodiscard]] os::Path path_of(const std::string& name);

/// Runs `script` with the shell. Under Wine it returns before the script has ended.
void start_script(const os::Path& script);

}  // namespace qm::test::host
