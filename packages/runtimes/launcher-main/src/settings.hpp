#pragma once

// The player's two choices, kept as "settings.json" in the data folder.

#include <array>
#include <optional>
#include <string_view>

#include "names.hpp"
#include "qm_os/error.hpp"
#include "qm_os/path.hpp"

namespace waypost {

enum class Channel {
  stable,
  beta,   ///< Early releases, which the page calls Canary.
  local,  ///< A developer's workspace in place of a signed release.
};

constexpr std::array<std::string_view, 3> variant_names(Channel) {
  return {"stable", "beta", "local"};
}

struct Settings {
  std::optional<os::Path> wow_root;  ///< As it was stored: whoever uses it checks it again.
  Channel channel = Channel::stable;

  [[nodiscard]] static json::Read<Settings> deserialize(const json::Value& value);
  [[nodiscard]] json::Value serialize() const;
  bool operator==(const Settings&) const = default;
};

/// A file that is missing, unreadable or invalid gives the defaults, and is left as it is.
[[nodiscard]] Settings load_settings(const os::Path& data_dir);

[[nodiscard]] os::Io<> save_settings(const Settings& settings, const os::Path& data_dir);

}  // namespace waypost
