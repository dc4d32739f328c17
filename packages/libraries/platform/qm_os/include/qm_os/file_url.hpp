#pragma once

#include <optional>
#include <string_view>

#include "qm_os/path.hpp"

namespace qm::os {

[[nodiscard]] bool is_file_url(std::string_view text);

/// The Windows path that a "file:" URL names (RFC 8089): one with a drive if the URL has no host or
/// "localhost", and a network path on any other host.
[[nodiscard]] std::optional<Path> path_from_file_url(std::string_view url);

}  // namespace qm::os
