#include "qm_shell/access.hpp"

#include <algorithm>
#include <array>

#include "qm_core/text.hpp"

namespace qm::shell {
namespace {

/// The commands are separated by spaces.
struct Plugin {
  std::string_view name;
  std::string_view by_default;
  std::string_view on_request = "";
};

constexpr std::array plugins{
    Plugin{"app",
           "bundle_type framework_version identifier name register_listener remove_listener "
           "supports_multiple_windows version"},
    Plugin{"event", "emit emit_to listen unlisten"},
    Plugin{"image", "from_bytes from_path new rgba size"},
    Plugin{"menu",
           "append create_default get insert is_checked is_enabled items new popup prepend remove "
           "remove_at set_accelerator set_as_app_menu set_as_help_menu_for_nsapp "
           "set_as_window_menu set_as_windows_menu_for_nsapp set_checked set_enabled set_icon "
           "set_text text"},
    Plugin{"path",
           "basename dirname extname is_absolute join normalize resolve resolve_directory "
           "resolve_external_bin"},
    Plugin{"resources", "close"},
    Plugin{"tray",
           "get_by_id new remove_by_id set_icon set_icon_as_template set_icon_templated "
           "set_icon_with_as_template set_menu set_native_icon set_show_menu_on_left_click "
           "set_show_menu_on_right_click set_temp_dir_path set_title set_tooltip set_visible "
           "show_menu"},
    Plugin{"webview", "get_all_webviews internal_toggle_devtools webview_position webview_size"},
    Plugin{"window",
           "activity_name available_monitors current_monitor cursor_position get_all_windows "
           "inner_position inner_size internal_toggle_maximize is_always_on_top is_closable "
           "is_decorated is_enabled is_focused is_fullscreen is_maximizable is_maximized "
           "is_minimizable is_minimized is_resizable is_visible monitor_from_point outer_position "
           "outer_size primary_monitor scale_factor scene_identifier theme title",
           "close minimize start_dragging"},
};

/// The permission that names one command: "core:window:allow-start-dragging".
std::string permission_for(const Plugin& plugin, std::string_view command) {
  auto permission = fmt::format("core:{}:allow-{}", plugin.name, command);
  std::ranges::replace(permission, '_', '-');
  return permission;
}

std::vector<std::string> keys_granted_by(std::string_view permission) {
  std::vector<std::string> keys;
  for (const Plugin& plugin : plugins) {
    const auto grant = [&](std::string_view commands, bool all) {
      if (commands.empty()) return;
      for (const auto command : split(commands, " ")) {
        if (all || permission == permission_for(plugin, command)) {
          keys.push_back(fmt::format("plugin:{}|{}", plugin.name, command));
        }
      }
    };
    grant(plugin.by_default, permission == "core:default" ||
                                 permission == fmt::format("core:{}:default", plugin.name));
    grant(plugin.on_request, false);
  }
  return keys;
}

}  // namespace

Result<AccessTable> AccessTable::resolve(const Capability& capability) {
  AccessTable table;
  table.windows_ = capability.windows;
  for (const auto& permission : capability.permissions) {
    const auto keys = keys_granted_by(permission);
    if (keys.empty()) {
      return fail("the capability {} names the unknown permission {}", capability.identifier,
                  permission);
    }
    table.keys_.insert(keys.begin(), keys.end());
  }
  return table;
}

bool AccessTable::allows(std::string_view window, std::string_view key) const {
  return std::ranges::find(windows_, window) != windows_.end() && keys_.contains(key);
}

}  // namespace qm::shell
