#pragma once

// What a release consists of. Written as compact JSON, `serialize` gives the canonical form that
// the maker's signer signs, so the members, their order and the byte order of keys are binding.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qm_core/json_read.hpp"
#include "qm_release/tier.hpp"

namespace qm::release {

/// The one generation of the format that this launcher trusts.
inline constexpr std::uint32_t current_contract = 2;

struct FileEntry {
  std::string sha256;
  std::uint64_t bytes = 0;

  [[nodiscard]] static json::Read<FileEntry> deserialize(const json::Value& value);
  [[nodiscard]] json::Value serialize() const;
};

/// By path below the add-on's folder, written with "/".
using FileEntries = std::map<std::string, FileEntry>;

struct AddonRelease {
  Tier tier = Tier::free;
  std::vector<std::string> preserve;  ///< Paths whose installed files survive an update.
  FileEntries files;

  [[nodiscard]] static json::Read<AddonRelease> deserialize(const json::Value& value);
  [[nodiscard]] json::Value serialize() const;
};

/// By folder name.
using AddonReleases = std::map<std::string, AddonRelease>;

struct ReleaseManifest {
  std::uint32_t contract = current_contract;
  std::string channel;
  std::string release;
  std::uint64_t generated_at = 0;
  std::uint32_t interface = 0;
  AddonReleases addons;
  std::string signature_hex;

  [[nodiscard]] static json::Read<ReleaseManifest> deserialize(const json::Value& value);
  [[nodiscard]] json::Value serialize() const;
};

}  // namespace qm::release
