#pragma once

#include <string_view>

#include "names.hpp"
#include "qm_os/error.hpp"
#include "qm_os/path.hpp"

namespace waypost {

/// Binds a game account to the first user who uploads from it, so that on a shared computer nobody
/// uploads another's journal unasked. False when it is somebody else's.
///
/// The marker is the file "journal-accounts/{account key}", holding the hex SHA-256 of the user's
/// id. It appears whole or not at all, and is never replaced.
[[nodiscard]] os::Io<bool> claim_journal_account(const os::Path& data_dir,
                                                 std::string_view account_key,
                                                 std::string_view user_id);

}  // namespace waypost
