#pragma once

// The launcher serves one edition of the game: the branch folder "_forever_". Nothing about it is
// cached, so a game that was moved or uninstalled is noticed by the next command.

#include <optional>
#include <string>
#include <vector>

#include "names.hpp"
#include "qm_os/path.hpp"

namespace waypost {

class LauncherState;

/// A game folder that has passed `check_game_folder`. The paths are spelled as they were given.
struct WowInstall {
  std::string branch;
  os::Path root;
  os::Path addons_dir;
  os::Path executable;

  [[nodiscard]] json::Value serialize() const;
  bool operator==(const WowInstall&) const = default;
};

/// Accepts the branch folder or the folder that holds it. It must have the client, the product
/// file and Interface/AddOns, in their exact letter case and with no link leading elsewhere.
[[nodiscard]] std::optional<WowInstall> check_game_folder(const os::Path& folder);

[[nodiscard]] std::vector<os::Path> default_game_folders();

/// Tries `preferred`, then the default folders.
[[nodiscard]] std::optional<WowInstall> find_game_install(const std::optional<os::Path>& preferred);

/// The stored folder, if it passes. Never searches and never writes.
[[nodiscard]] std::optional<WowInstall> current_game_install(const LauncherState& launcher);

/// Searches from the stored folder on, and stores a root that is new. Only storing can fail.
[[nodiscard]] Result<std::optional<WowInstall>> detect_game_install(LauncherState& launcher);

}  // namespace waypost
