#pragma once

// The launcher never starts the game itself. It asks the Battle.net desktop app to.

#include "client/machine.hpp"

namespace waypost {

enum class BattleNetState { not_running, starting, ready, game_running };

/// One installed Battle.net.
class BattleNet {
 public:
  /// The first absolute one of the machine's folders that holds a program.
  [[nodiscard]] static Result<BattleNet> find(Machine& machine, Clock& clock);

  /// Battle.net gives no sign of being ready. It counts as such after 15 s, or after 5 s once its
  /// window is there.
  [[nodiscard]] os::Io<BattleNetState> battle_net_state(const os::Path& game) const;

  /// Starts it if need be, and waits up to a minute for `ready` or `game_running`.
  [[nodiscard]] Result<BattleNetState> bring_up(const os::Path& game) const;

  /// Returns when the request is on its way. Whether the game follows is for the caller to see.
  [[nodiscard]] os::Io<> request_launch() const;

 private:
  BattleNet(Machine& machine, Clock& clock, os::Path folder, std::string_view program)
      : machine_{machine}, clock_{clock}, folder_{std::move(folder)}, program_{folder_ / program} {}

  Machine& machine_;
  Clock& clock_;
  os::Path folder_;
  os::Path program_;
};

}  // namespace waypost
