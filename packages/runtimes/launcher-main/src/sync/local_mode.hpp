#pragma once

// Local mode puts a developer's own builds into the AddOns folder. Two files there govern it:
//
//     .waypost-workspace.json   from the maker's tools: {"source": folder, "built": [folder, ...]}
//     .waypost-local            present while the folder holds local builds

#include "names.hpp"
#include "qm_os/path.hpp"

namespace waypost {

[[nodiscard]] bool local_mode_available(const os::Path& addons_dir);
[[nodiscard]] bool local_mode_active(const os::Path& addons_dir);

/// Builds the workspace and deploys it, with no request to the service. The marker is written
/// before the first file changes, and stays if the deploy fails. The caller holds the install lock.
[[nodiscard]] Result<> enter_local_mode(const os::Path& addons_dir);

/// Removes the marker, once a signed release is back in place.
[[nodiscard]] Result<> leave_local_mode(const os::Path& addons_dir);

}  // namespace waypost
