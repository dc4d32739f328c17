/*
 * On Linux names and paths are the same text, and a script has ended when start_script() returns.
 */
#include "host.hpp"

#include <cstdlib>

namespace qm::test::host {

std::string name_of(const os::Path& path) { return path.text(); }

os::Path path_of(const std::string& name) { return os::Path{name}; }

void start_script(const os::Path& script) {
  std::ignore = std::system(fmt::format("sh '{}'", script).c_str());
}

}  // namespace qm::test::host
