#pragma once

// The sign-in that the launcher holds. The access token lives in memory, for minutes. The refresh
// token lives in the credential store alone, as "oidc:" followed by the token.
//
// Both tokens, and every copy of the stored value, are wiped before their memory is freed, as
// "qm_net/oidc.hpp" tells for the requests. The copies of the access token that callers are given
// are ordinary texts.
//
// The rest of the launcher reaches all this through `LauncherState`.

#include <memory>
#include <optional>
#include <string>

#include "names.hpp"
#include "qm_core/clock.hpp"
#include "qm_crypto/secret.hpp"
#include "qm_net/oidc.hpp"
#include "qm_os/credential.hpp"

namespace waypost {

inline constexpr char sign_in_first_error[] = "Sign in first";

/// The launcher's entry in the system's credential store.
[[nodiscard]] std::unique_ptr<os::Credential> session_credential();

struct SessionTokens {
  crypto::Secret access_token;
  crypto::Secret refresh_token;
  WallTime expires_at;

  /// An access token is used for five minutes at most, and not in its last 45 seconds.
  [[nodiscard]] static Result<SessionTokens> from_token_response(net::oidc::TokenResponse response,
                                                                 WallTime now);
};

struct Session {
  std::optional<crypto::Secret> access_token;
  /// Marks one sign-in, across its renewals, so that a long task can notice another.
  std::optional<std::string> session_id;
  std::optional<WallTime> expires_at;
  /// The store is known to hold nothing, and is not asked again before the next sign-in.
  bool cleared = false;

  /// Changes nothing unless the refresh token could be stored.
  [[nodiscard]] Result<> save_tokens(os::Credential& credential, SessionTokens tokens);
  /// Signs out in memory, even if the stored token cannot be deleted.
  [[nodiscard]] Result<> forget(os::Credential& credential);
};

}  // namespace waypost
