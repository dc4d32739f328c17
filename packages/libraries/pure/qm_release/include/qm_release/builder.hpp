#pragma once

// Makes an unsigned release from a developer's workspace, for local mode.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qm_os/error.hpp"
#include "qm_os/path.hpp"
#include "qm_release/manifest.hpp"

namespace qm::release {

struct SourceAddon {
  std::string name;    ///< Joined to folders as it stands: the caller admits only safe names.
  std::string source;  ///< "generated" for the generated root; anything else for the built roots.
  std::vector<std::string> preserve_files;
  Tier tier = Tier::free;

  [[nodiscard]] static json::Read<SourceAddon> deserialize(const json::Value& value);
};

struct SourceManifest {
  std::uint32_t interface = 0;
  std::vector<SourceAddon> addons;

  [[nodiscard]] static json::Read<SourceManifest> deserialize(const json::Value& value);
};

struct BuildError {
  struct Io {
    os::Path path;
    os::Error err;
  };
  struct Manifest {
    std::string message;
  };
  struct AddonMissing {
    std::string name;
  };
  struct NotShippable {
    std::string path;
  };

  std::variant<Io, Manifest, AddonMissing, NotShippable> reason;

  [[nodiscard]] std::string fmt() const;
};

struct BuildInputs {
  os::Path generated_root;
  std::vector<os::Path> built_roots;  ///< The first that has an add-on's folder supplies it.
  std::string channel;
  std::string release;
  std::uint64_t generated_at = 0;
};

/// Where the bytes of one digest can be read.
struct LocalFile {
  std::string sha256;
  os::Path path;
  Tier tier = Tier::free;
};

struct BuiltRelease {
  ReleaseManifest manifest;
  std::vector<LocalFile> files;  ///< One for each tier and digest, in that order.
};

[[nodiscard]] Result<SourceManifest, BuildError> parse_source_manifest(std::string_view text);

/// Only what the game loads, and licences, may ship.
[[nodiscard]] bool is_shippable_file(std::string_view relative_path);

/// Reads and hashes every file, and writes nothing.
[[nodiscard]] Result<BuiltRelease, BuildError> build_release(const SourceManifest& source,
                                                             const BuildInputs& inputs);

}  // namespace qm::release
