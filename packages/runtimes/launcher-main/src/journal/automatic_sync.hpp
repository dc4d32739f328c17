#pragma once

#include <string_view>

#include "qm_shell/app_handle.hpp"
#include "state.hpp"

namespace waypost {

/// Uploads the journals of the characters played in the session that has `ended`, and gives a
/// sentence on how that went. It stops once the sign-in or the game folder is no longer that
/// session's, or the game is back. What was sent by then stays sent.
[[nodiscard]] Result<std::string_view> sync_journals_after_session(LauncherState& launcher,
                                                                   const GameSession& ended);

/// Runs the sync and tells the page, unless the sign-in has changed: then it is nobody's news.
void journal_sync_thread(const shell::AppHandle& app, LauncherState& launcher,
                         const GameSession& ended);

}  // namespace waypost
