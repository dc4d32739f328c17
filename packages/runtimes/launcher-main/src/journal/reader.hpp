#pragma once

// Each game account keeps its characters' journals in
// WTF/Account/{account}/SavedVariables/Marrowbys.lua, under `MarrowbysDB.journal.chars`.

#include "journal/journal.hpp"
#include "qm_os/path.hpp"

namespace waypost {

struct JournalScan {
  /// A digest of the name of the one game account that was played. Set only for a session.
  std::optional<std::string> account_key;
  std::vector<Journal> journals;
};

/// Without a session start: every character of every account. With one: those played since, in a
/// file written since, and only where the add-on's own switches allow an automatic upload.
///
/// A file that is missing, above 64 MiB or reached through a link is passed over. One that cannot
/// be read or parsed fails the whole call, with a sentence for the player.
[[nodiscard]] Result<JournalScan> read_journals(const os::Path& game_folder,
                                                std::string_view user_id,
                                                std::optional<WallTime> session_start);

[[nodiscard]] Result<std::vector<Journal>> list_journals(const os::Path& game_folder,
                                                         std::string_view user_id);

}  // namespace waypost
