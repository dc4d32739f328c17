/*
 * Puts the launcher's icon and menu into the notification area and decides what showing, closing
 * and starting again do to the main window. A left click, the open item and a second start all
 * lead to show_main_window. Closing normally just hides the window, so the quit item is what ends
 * the process from here. build_tray hands the menu and icon handlers to the shell along with the
 * tray.
 */
#include "tray.hpp"

#include "configuration.hpp"
#include "qm_core/embedded_file.hpp"
#include "qm_core/report.hpp"
#include "startup.hpp"

namespace waypost {

/// Just the one, as raw pixels. The build defines this.
std::span<const EmbeddedFile> tray_images();

namespace {

// These ids tie the pieces together: build_tray registers them, the menu handler compares against
// them, and handle_window_event looks the tray up by its own.
constexpr auto tray_id = "waypost";
constexpr auto open_item = "waypost-open";
constexpr auto startup_item = "waypost-startup";
constexpr auto quit_item = "waypost-quit";

void handle_tray_menu_event(const shell::AppHandle& app, std::string_view item) {
  if (item == open_item) {
    show_main_window(app);
  } else if (item == quit_item) {
    app.exit(0);
  } else if (item == startup_item) {
    // The launcher changes no startup setting here; it opens the Windows page on which the user
    // can.
    if (const auto opened = app.open_url("ms-settings:startupapps"); !opened) {
      report("Could not open Windows startup settings: {}", opened.error());
    }
  }
}

void handle_tray_icon_event(const shell::AppHandle& app, const shell::TrayEvent& event) {
  using Event = shell::TrayEvent;
  // Acting on the release alone makes one click, with its press and release, show the window once.
  if (event.kind == Event::Kind::click && event.button == Event::Button::left &&
      event.state == Event::State::up) {
    show_main_window(app);
  }
}

// Focus comes last, when the window is visible and no longer minimized. The first step that fails
// skips the rest.
Result<> bring_forward(const shell::Window& window) {
  QM_TRY(window.show());
  QM_TRY(window.unminimize());
  return window.set_focus();
}

}  // namespace

Result<> build_tray(const shell::AppHandle& app) {
  // At four bytes a pixel, 32 by 32 makes 4096 bytes, which the embedded image has to match.
  const shell::Tray tray{
      .id = tray_id,
      .image = {.width = 32, .height = 32, .rgba = tray_images().front().bytes},
      .tooltip = std::string{product_name},
      .menu = {{open_item, "Open Waypost"},
               {startup_item, "Windows startup settings…"},
               {quit_item, "Quit Waypost"}},
  };
  return app.create_tray(tray, {handle_tray_menu_event, handle_tray_icon_event});
}

void show_main_window(const shell::AppHandle& app) {
  const auto window = app.window(main_window);
  // Without a main window there is nothing to restore, and this is not reported.
  if (!window) return;
  if (const auto shown = bring_forward(*window); !shown) {
    report("Could not restore Waypost: {}", shown.error());
  }
}

void handle_window_event(const shell::Window& window, shell::WindowEvent& event) {
  if (event.kind != shell::WindowEvent::Kind::close_requested || window.label() != main_window) {
    return;
  }
  // The order matters: without a tray the window is not hidden at all, and if hiding fails the
  // close goes ahead. The close is held back only once the window is really hidden.
  if (window.app().has_tray(tray_id) && window.hide()) event.prevent_close = true;
}

void handle_second_instance(const shell::AppHandle& app, std::span<const std::string> arguments,
                            const os::Path&) {
  if (!started_hidden(arguments)) show_main_window(app);
}

}  // namespace waypost
