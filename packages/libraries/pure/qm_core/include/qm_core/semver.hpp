#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "qm_core/json_read.hpp"

namespace qm {

/// A version as Semantic Versioning 2.0.0 writes it: "1.2.3-rc.1+build.5".
struct Version {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::string pre_release;  ///< Without its "-"; empty for a release.
  std::string build;        ///< Without its "+".

  /// Accepts exactly what `fmt` writes: no white space, no "v", no leading zeros.
  [[nodiscard]] static Result<Version> parse(std::string_view text);
  [[nodiscard]] static json::Read<Version> deserialize(const json::Value& value);
  [[nodiscard]] std::string fmt() const;

  /// The standard's precedence. Where that sees a tie the build metadata decides, none coming
  /// first, so that two versions are equal only when their texts are.
  std::strong_ordering operator<=>(const Version& other) const;
  bool operator==(const Version& other) const = default;
};

}  // namespace qm
