#pragma once

#include <string>
#include <string_view>

namespace waypost {

/// The one version of the program, wherever it is sent or shown.
extern const std::string_view program_version;
/// Names the data folder and the stored credential.
extern const std::string_view application_identifier;
extern const std::string_view avatar_host;

/// Whom the launcher believes.
struct Trust {
  std::string service_origin;
  std::string release_public_key;  ///< Ed25519, as hex.
  std::string update_public_key;   ///< A minisign public-key file, as base64.
  std::string extra_root;          ///< A PEM certificate, or empty.
};

/// What the build compiled in. Only `waypost-headless`, which is never shipped, uses other values.
[[nodiscard]] Trust built_in_trust();

}  // namespace waypost
