/*
 * Finds programs in the build's folder, and copies them with the host's install command, which
 * makes the folders above.
 */
#include "test_support/programs.hpp"

#include "host.hpp"
#include "test_support/sandbox.hpp"

namespace qm::test {

os::Path built_program(std::string_view name) {
  return host::path_of(fmt::format("{}/{}{}", PROGRAM_FOLDER, name, PROGRAM_SUFFIX));
}

void copy_program(std::string_view name, const os::Path& target) {
  run_on_host({"install", "-D", built_program(name), target});
}

}  // namespace qm::test
