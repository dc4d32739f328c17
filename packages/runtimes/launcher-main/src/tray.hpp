#pragma once

// The launcher lives in the notification area: closing its window only hides it. All of this runs
// on the main thread.

#include <span>
#include <string>

#include "names.hpp"
#include "qm_shell/app.hpp"

namespace waypost {

/// The icon with its menu. They stay until the process ends.
[[nodiscard]] Result<> build_tray(const shell::AppHandle& app);

/// Shows, restores and focuses the window, and reports its own failure.
void show_main_window(const shell::AppHandle& app);

/// Turns closing into hiding, but only while the tray offers a way back.
void handle_window_event(const shell::Window& window, shell::WindowEvent& event);

/// Shows the window, unless the second start would itself have been a hidden one.
void handle_second_instance(const shell::AppHandle& app, std::span<const std::string> arguments,
                            const os::Path& working_folder);

}  // namespace waypost
