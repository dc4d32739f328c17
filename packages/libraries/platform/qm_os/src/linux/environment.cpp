/*
 * Looks a variable up with `getenv`, copying the name first to end it with a NUL.
 */
#include "qm_os/environment.hpp"

#include <cstdlib>

namespace qm::os {

std::optional<std::string> environment_variable(std::string_view name) {
  const char* value = std::getenv(std::string{name}.c_str());
  if (!value) return std::nullopt;
  return value;
}

}  // namespace qm::os
