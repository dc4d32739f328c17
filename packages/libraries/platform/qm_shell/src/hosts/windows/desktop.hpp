#pragma once

// What Windows shows on the application's behalf.

#include <optional>
#include <string_view>

#include "qm_os/windows/win32.hpp"
#include "qm_shell/app_handle.hpp"

namespace qm::shell {

/// Dispatches messages until the user has chosen. Gives nothing when they cancel.
[[nodiscard]] std::optional<os::Path> show_folder_dialog(HWND owner, const FolderRequest& request);

/// From any thread.
[[nodiscard]] os::Io<> open_in_handler(std::string_view url);

void show_error_box(std::string_view title, std::string_view message);

}  // namespace qm::shell
