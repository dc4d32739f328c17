#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "names.hpp"
#include "qm_os/path.hpp"
#include "qm_release/plan.hpp"

namespace waypost {

/// What the launcher remembers of installing one add-on.
struct Installation {
  std::string release;
  std::optional<std::string> previous;  ///< The release that this one replaced, where known.
  std::uint64_t installed_at = 0;       ///< In seconds since 1970.
  std::string digest;

  [[nodiscard]] static json::Read<Installation> deserialize(const json::Value& value);
  [[nodiscard]] json::Value serialize() const;
};

/// By add-on name.
using InstallHistory = std::map<std::string, Installation>;

/// A release held against an AddOns folder: the answer of `check`, and what an install works from.
struct Checked {
  /// The builds of the main add-ons and of the guides.
  using Revisions = std::array<std::optional<std::string>, 2>;

  Revisions revisions;
  release::Tier tier = release::Tier::free;  ///< The account's.
  release::InstallPlan plan;
  release::ReleaseManifest manifest;
  /// For each installed add-on, one digest of all its files.
  std::map<std::string, std::string> digests;
  InstallHistory history;

  /// For the page, which gets the release's name and channel but not the rest of the manifest.
  [[nodiscard]] json::Value serialize() const;
};

/// Reads every file of every installed add-on that the release names, and plans from that.
/// Of several failures, the first in listing order is reported.
[[nodiscard]] Result<Checked> plan_installation(release::ReleaseManifest manifest,
                                                const os::Path& addons_dir, release::Tier tier);

}  // namespace waypost
