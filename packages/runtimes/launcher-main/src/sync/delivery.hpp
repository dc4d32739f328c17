#pragma once

// The two shapes in which the service delivers a release, and how each comes to be trusted.

#include <cstdint>
#include <string_view>
#include <variant>

#include "sync/checked.hpp"

namespace waypost {

/// The guides change more often than the add-ons that show them, so they are signed apart.
struct Split {
  release::ReleaseManifest core;
  release::ReleaseManifest guides;
  std::uint32_t minimum = 0;  ///< With `maximum`, the guide formats that `core` can read.
  std::uint32_t maximum = 0;
  std::uint32_t format = 0;  ///< The one that `guides` has.
};

struct Delivery {
  using Single = release::ReleaseManifest;

  std::variant<Single, Split> shape;

  /// There is no tag: whatever reads as a single manifest is one.
  [[nodiscard]] static json::Read<Delivery> deserialize(const json::Value& value);
};

/// Checks each signature and channel, joins a split delivery into one release, and plans it.
[[nodiscard]] Result<Checked> verify_delivery(Delivery delivery, std::string_view channel,
                                              std::string_view key, const os::Path& addons_dir,
                                              release::Tier tier);

}  // namespace waypost
