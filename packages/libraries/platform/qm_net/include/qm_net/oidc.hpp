#pragma once

// OpenID Connect for a public client: discovery, the authorization-code flow with PKCE, ID-token
// validation and the refresh-token grant. The error texts are for developers and hold no secret.
//
// Every buffer of ours that holds a token, the code verifier or the authorization code is wiped
// before it is freed, and so is each buffer that such a text outgrew: the form, the answer as it
// arrives, the JSON read from it, whole or, from an answer that is not JSON, in part. One gap
// remains: a text of under 16 bytes can stay behind where a JSON list moved it (see
// `crypto::SecretJson`). What libcurl and OpenSSL keep inside themselves, such as their send and
// receive buffers, is out of our reach.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm_core/clock.hpp"
#include "qm_core/json.hpp"
#include "qm_crypto/secret.hpp"
#include "qm_net/http.hpp"

namespace qm::net::oidc {

/// Sends a request, sets the limit on its answer, and gives that answer whatever its status.
using Transport = std::function<Result<Response>(Request)>;

/// What a provider says about itself.
struct Provider {
  std::string issuer;
  std::string authorization_endpoint;
  std::optional<std::string> token_endpoint;
  std::string jwks_uri;
  std::vector<std::string> signing_algorithms;  ///< For ID tokens.
  json::Array keys;                             ///< The key set, as JSON Web Keys.
};

/// Fetches the discovery document, which must name the same issuer, and then the key set.
[[nodiscard]] Result<Provider> discover(const Transport& transport, std::string_view issuer);

/// One attempt to sign in, with the random values that tie the provider's answers to it.
struct Authorization {
  std::string client_id;
  std::string redirect_uri;
  std::string state;
  std::string nonce;
  crypto::Secret verifier;

  [[nodiscard]] static Authorization create(std::string_view client_id, std::string redirect_uri);

  /// Where to send the user's browser.
  [[nodiscard]] std::string url(const Provider& provider, std::string_view scope,
                                std::string_view prompt) const;
};

struct TokenResponse {
  crypto::Secret access_token;
  std::optional<crypto::Secret> refresh_token;
  std::optional<std::uint64_t> expires_in;  ///< In seconds.
  std::optional<std::string> id_token;      ///< Not yet verified.
};

struct TokenError {
  std::string message;
  std::optional<std::string> code;  ///< The provider's own, such as "invalid_grant".

  [[nodiscard]] std::string fmt() const { return message; }
};

[[nodiscard]] Result<TokenResponse, TokenError> exchange_code(const Transport& transport,
                                                              std::string_view token_endpoint,
                                                              const Authorization& authorization,
                                                              std::string_view code);

[[nodiscard]] Result<TokenResponse, TokenError> refresh(const Transport& transport,
                                                        std::string_view token_endpoint,
                                                        std::string_view client_id,
                                                        std::string_view refresh_token);

/// Checks that the response has an ID token, and that the provider signed it for this very attempt
/// and this access token (OpenID Connect Core 1.0, 3.1.3.7 and 3.1.3.8). Of the algorithms that
/// the provider lists, RS256, PS256, ES256 and EdDSA count.
[[nodiscard]] Result<> verify_id_token(const TokenResponse& tokens, const Provider& provider,
                                       const Authorization& authorization, WallTime now);

}  // namespace qm::net::oidc
