/*
 * Decides whether the ID token in a token answer belongs to this provider, this client and this
 * sign-in. The signature is checked first, by open_jws(), and only then are the claims read and
 * compared with the Provider and the Authorization. The first check that fails names the reason.
 */
#include <algorithm>

#include "oidc/jws.hpp"
#include "qm_core/json_read.hpp"
#include "qm_core/text.hpp"

namespace qm::net::oidc {
namespace {

/// One client id, or a list of them.
struct Audience {
  std::vector<std::string> clients;

  // Accepts both forms of the claim: "a" becomes a list of one, and ["a", "b"] is taken as it is.
  static json::Read<Audience> deserialize(const json::Value& value) {
    if (const auto* only = value.as<std::string>()) return Audience{{*only}};
    QM_ASSIGN(auto clients, json::read<std::vector<std::string>>(value));
    return Audience{std::move(clients)};
  }
};

struct Claims {
  std::string issuer;
  std::string subject;
  Audience audience;
  std::optional<std::string> authorized_party;
  double expires_at = 0;
  std::string nonce;
  std::optional<std::string> access_token_hash;

  static json::Read<Claims> deserialize(const json::Value& value) {
    return json::read_object(
        value, "Claims", json::required("iss", &Claims::issuer),
        json::required("sub", &Claims::subject), json::required("aud", &Claims::audience),
        json::optional("azp", &Claims::authorized_party),
        json::required("exp", &Claims::expires_at), json::required("nonce", &Claims::nonce),
        json::optional("at_hash", &Claims::access_token_hash));
  }

  // The client must be in the audience and, if an authorized party is named, be that party. For
  // the audience ["a", "b"] with "azp" set to "b", client "a" is refused; without "azp" both pass.
  [[nodiscard]] bool is_for(const std::string& client_id) const {
    return std::ranges::count(audience.clients, client_id) > 0 &&
           authorized_party.value_or(client_id) == client_id;
  }
};

// The form of "at_hash": of a 32-byte SHA-256 digest the first 16 bytes are encoded, of a SHA-512
// digest the first 32.
std::string left_half_hash(crypto::Hash hash, std::string_view text) {
  const auto digest = crypto::digest(hash, text);
  return base64_encode(digest.substr(0, digest.size() / 2), Base64::url);
}

}  // namespace

Result<> verify_id_token(const TokenResponse& tokens, const Provider& provider,
                         const Authorization& authorization, WallTime now) {
  if (!tokens.id_token) return fail("there is no ID token");
  QM_ASSIGN(const SignedPayload opened, open_jws(*tokens.id_token, provider));
  QM_ASSIGN(const auto claims, json::read<Claims>(opened.payload));

  if (claims.issuer != provider.issuer) return fail("the token is another issuer's");
  if (!claims.is_for(authorization.client_id)) return fail("the token is for another client");
  // The second named by "exp" is already too late: a token with 1000 is refused when the clock
  // shows 1000.
  if (claims.expires_at <= static_cast<double>(unix_seconds(now))) {
    return fail("the token has expired");
  }
  if (claims.nonce != authorization.nonce) return fail("the token is for another sign-in");
  // The claim is optional, and without it nothing ties the two tokens together here. The hash is
  // that of the signature's algorithm, which is why open_jws() returns it.
  if (claims.access_token_hash &&
      claims.access_token_hash != left_half_hash(opened.hash, tokens.access_token.reveal())) {
    return fail("the token is for another access token");
  }
  return {};
}

}  // namespace qm::net::oidc
