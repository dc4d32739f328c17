#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm::os {

/// Nothing when the variable is not set. One that is set can be empty.
[[nodiscard]] std::optional<std::string> environment_variable(std::string_view name);

}  // namespace qm::os
