#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "qm_release/manifest.hpp"

namespace qm::release {

/// An installed add-on: the path of each of its files, to the file's SHA-256.
using InstalledFiles = std::map<std::string, std::string>;
/// An add-on has an entry exactly when its folder exists.
using InstalledAddons = std::map<std::string, InstalledFiles>;

struct UpToDate {};

/// The folder has to be rebuilt.
struct Change {
  FileEntries download;
  std::vector<std::string> remove;  ///< For showing: they go with the old folder.
  bool fresh = false;               ///< There is no folder yet.
};

/// Above the account's tier. If it is installed, it is removed.
struct Locked {
  bool installed = false;
};

using AddonState = std::variant<UpToDate, Change, Locked>;

struct AddonPlan {
  std::string name;
  Tier tier = Tier::free;
  AddonState state;

  [[nodiscard]] json::Value serialize() const;
};

struct InstallPlan {
  std::vector<AddonPlan> addons;  ///< Every add-on of the release, in its order.
  std::uint64_t download_bytes = 0;
  std::uint64_t download_files = 0;

  [[nodiscard]] json::Value serialize() const;
};

/// Decides what has to happen to each add-on. Names and paths compare exactly.
/// Throws if the sizes add up to more than 64 bits hold, which no real release does.
[[nodiscard]] InstallPlan plan_release(const ReleaseManifest& manifest,
                                       const InstalledAddons& installed, Tier account_tier);

}  // namespace qm::release
