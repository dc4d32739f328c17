#pragma once

// The one road to the service's OpenID Connect provider, for signing in and for renewals alike.

#include <string>
#include <string_view>

#include "names.hpp"
#include "qm_net/oidc.hpp"
#include "qm_os/error.hpp"
#include "qm_os/path.hpp"

namespace waypost {

class LauncherState;

inline constexpr std::string_view oidc_client_id = "waypost-desktop";
inline constexpr char invalid_sign_in_response[] = "Invalid response from the sign-in service";

/// Lives for one sign-in or one renewal.
struct OidcContext {
  std::string issuer;
  os::Path data_dir;
  net::Agent agent;

  [[nodiscard]] static Result<OidcContext> create(const LauncherState& launcher);

  [[nodiscard]] std::string authorization_endpoint() const { return issuer + "/oauth2/authorize"; }
  [[nodiscard]] std::string token_endpoint() const { return issuer + "/oauth2/token"; }

  /// `oidc_http_client` with this context, which must outlive it.
  [[nodiscard]] net::oidc::Transport transport() const;
};

/// Sends a request for the discovery document, the key set or a token, and refuses any other: no
/// answer of the provider can point the launcher, or a token, anywhere else.
[[nodiscard]] Result<net::Response> oidc_http_client(const OidcContext& context,
                                                     net::Request request);

/// The 32 hex digits by which the provider knows this installation. They are kept in the file
/// "installation-id", which is made anew if it holds anything else.
[[nodiscard]] os::Io<std::string> installation_id(const os::Path& data_dir);

}  // namespace waypost
