#pragma once

// What the launcher decides around the shell's updater: where to ask, which offers to take, and
// when not to install.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qm_shell/updater.hpp"
#include "state.hpp"

namespace waypost {

struct DesktopUpdate {
  enum class State {
    disabled,   ///< The channel has no self-update.
    current,    ///< Nothing acceptable is offered.
    available,  ///< `version` is offered.
  };

  State state;
  std::string version;

  [[nodiscard]] json::Value serialize() const;
};

constexpr std::array<std::string_view, 3> variant_names(DesktopUpdate::State) {
  return {"disabled", "current", "available"};
}

/// Looks for an update on `channel`. If `install` names the offered version, also downloads it,
/// with "desktop-progress" events, and ends the program in favour of its installer.
[[nodiscard]] Result<DesktopUpdate> update_launcher(const shell::AppHandle& app,
                                                    LauncherState& launcher, Channel channel,
                                                    const std::optional<std::string>& install);

/// A newer version, or an older one whose notes are exactly "Restore {running} to {offered}".
[[nodiscard]] bool accept_update_version(const Version& running, const shell::UpdateOffer& offer);

/// Counts a download, and picks the chunks that the page hears of: the first, one in every 256 KiB,
/// and the last where the total is known.
class DesktopProgress {
 public:
  /// The event's payload, [bytes so far, total or null], if this chunk is worth one.
  [[nodiscard]] std::optional<json::Value> add(std::size_t chunk,
                                               std::optional<std::uint64_t> total);

 private:
  std::uint64_t downloaded_ = 0;
  std::uint64_t threshold_ = 0;
};

}  // namespace waypost
