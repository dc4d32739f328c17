#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "client/process_list.hpp"

namespace waypost {

/// All that starting and watching the game asks of the player's computer, as a seam.
class Machine {
 public:
  /// The real one. It caches nothing.
  static Machine& system();

  virtual ~Machine() = default;

  /// The processes that run this very file in our own logon session. The real one asks
  /// `find_game_processes` of the system's process list.
  [[nodiscard]] virtual os::Io<std::vector<FoundProcess>> find_game_processes(
      const os::Path& executable) = 0;
  [[nodiscard]] virtual std::optional<os::ProcessId> window_owner(std::string_view title) = 0;
  /// Where Battle.net may be installed, the likeliest first.
  [[nodiscard]] virtual std::vector<os::Path> battle_net_folders() = 0;
  [[nodiscard]] virtual os::Io<> start(const os::Command& command) = 0;

  /// None when the file is not running.
  [[nodiscard]] os::Io<std::optional<WallTime>> earliest_game_start(const os::Path& executable);
};

}  // namespace waypost
