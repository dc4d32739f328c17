#pragma once

// The install history: one file in the data folder for each AddOns folder, named by the digest of
// that folder's path as it is spelled. It only carries records from one install to the next.

#include "qm_os/error.hpp"
#include "sync/checked.hpp"

namespace waypost {

[[nodiscard]] os::Path install_history_path(const os::Path& data_dir, const os::Path& addons_dir);

/// Fills `checked.history` with the records whose add-ons are still on the disk exactly as
/// recorded.
void load_install_history(Checked& checked, const os::Path& data_dir, const os::Path& addons_dir);

/// Records the add-ons that are up to date in `after`: anew if the plan in `before` changed them,
/// and otherwise with the record that they had.
[[nodiscard]] os::Io<> store_install_history(const Checked& before, const Checked& after,
                                             const os::Path& data_dir, const os::Path& addons_dir);

}  // namespace waypost
