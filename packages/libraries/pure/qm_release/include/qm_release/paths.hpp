#pragma once

// The only ways in which a name from a release becomes a path. The rules are those that Windows
// needs, and hold on every system.

#include <optional>
#include <string_view>

#include "qm_os/path.hpp"
#include "qm_release/deploy_error.hpp"

namespace qm::release {

/// `folder` with the parts of `relative`, where "\" counts as "/". Gives nothing for whatever could
/// lead out of the folder: a root, a ".." part, a drive prefix on any part, a NUL, or no part at
/// all.
[[nodiscard]] std::optional<os::Path> safe_release_join(const os::Path& folder,
                                                        std::string_view relative);

/// `folder` with `name`, which must be exactly one such part.
[[nodiscard]] Deployed<os::Path> join_addon_name(const os::Path& folder, std::string_view name);

}  // namespace qm::release
