/*
 * Builds the authorization request of an OAuth code flow with PKCE, and trades a code or a refresh
 * token for new tokens. An Authorization made by create() supplies the URL for the browser, and
 * the same object is needed again for exchange_code() and for checking the ID token. Both grants
 * go through request_tokens(), which posts the form, and read_token_answer(), which turns the
 * answer into tokens or a TokenError. Forms, answers and parsed JSON are kept in secret-holding
 * types on the way, since they carry credentials.
 */
#include "qm_core/json_read.hpp"
#include "qm_core/text.hpp"
#include "qm_crypto/digest.hpp"
#include "qm_crypto/random.hpp"
#include "qm_net/oidc.hpp"
#include "qm_net/url.hpp"

// Lets json::read_object() fill Secret members such as the access token directly from a JSON
// string.
template <>
struct qm::json::Reader<qm::crypto::Secret> {
  static Read<crypto::Secret> read(const Value& value) {
    QM_ASSIGN(auto text, json::read<std::string>(value));
    return crypto::Secret{std::move(text)};
  }
};

namespace qm::net::oidc {
namespace {

// A member of another type counts as absent, so an "error" that is a number yields nullopt and not
// a failure.
std::optional<std::string> text_member(const json::Value& object, std::string_view name) {
  const json::Value* member = object.find(name);
  if (!member || !member->as<std::string>()) return std::nullopt;
  return *member->as<std::string>();
}

// The body is parsed before the status is looked at, because an error answer names its cause in
// JSON. A 502 with an HTML page is therefore reported as not being JSON, without its status.
Result<TokenResponse, TokenError> read_token_answer(std::uint16_t status, std::string_view body) {
  auto parsed = json::parse(body, crypto::wipe);
  if (!parsed) return fail(TokenError{"the answer is not JSON"});
  const crypto::SecretJson secret{*std::move(parsed)};
  const json::Value& answer = secret.value();
  if (status != 200) {
    return fail(TokenError{fmt::format("HTTP status {}", status), text_member(answer, "error")});
  }
  // Only the access token is required here; that there is an ID token is checked by
  // verify_id_token(). A missing token_type reads as "" below and is refused like a wrong one.
  auto tokens = json::read_object(answer, "TokenResponse",
                                  json::required("access_token", &TokenResponse::access_token),
                                  json::optional("refresh_token", &TokenResponse::refresh_token),
                                  json::optional("expires_in", &TokenResponse::expires_in),
                                  json::optional("id_token", &TokenResponse::id_token));
  // The reader's description is not passed on: it may quote a token.
  if (!tokens || !equal_ignoring_case(text_member(answer, "token_type").value_or(""), "bearer")) {
    return fail(TokenError{"the answer holds no bearer token"});
  }
  return *std::move(tokens);
}

Result<TokenResponse, TokenError> request_tokens(const Transport& transport,
                                                 std::string_view token_endpoint,
                                                 std::initializer_list<FormField> fields) {
  // The form holds the code and its verifier, or a refresh token, and has to live until the
  // transport returns.
  const crypto::Secret form{encode_form(fields)};
  auto answer = transport({.method = Method::post,
                           .url = std::string{token_endpoint},
                           .headers = {{"Accept", "application/json"},
                                       {"Content-Type", "application/x-www-form-urlencoded"}},
                           .body = form.reveal()});
  if (!answer) return fail(TokenError{std::move(answer).error()});
  // The temporary Secret lasts to the end of the full expression, so the view from reveal() is
  // valid throughout read_token_answer().
  return read_token_answer(answer->status, crypto::Secret{std::move(answer->body)}.reveal());
}

}  // namespace

// The three random values are drawn separately, because state and nonce appear in the URL while
// the verifier must not. Keep the object until the sign-in is finished: a second call gives values
// that do not match the first URL.
Authorization Authorization::create(std::string_view client_id, std::string redirect_uri) {
  return {.client_id = std::string{client_id},
          .redirect_uri = std::move(redirect_uri),
          .state = crypto::random_token(16),
          .nonce = crypto::random_token(16),
          .verifier = crypto::Secret{crypto::random_token(32)}};
}

std::string Authorization::url(const Provider& provider, std::string_view scope,
                               std::string_view prompt) const {
  // Only the verifier's SHA-256 goes through the browser. The verifier itself is sent in
  // exchange_code(), where the provider can hash it and compare, so a code alone is not enough to
  // get tokens.
  const auto challenge =
      base64_encode(crypto::digest(crypto::Hash::sha256, verifier.reveal()), Base64::url);
  const auto& endpoint = provider.authorization_endpoint;
  return endpoint + (endpoint.contains('?') ? '&' : '?') +
         encode_form({{"response_type", "code"},
                      {"client_id", client_id},
                      {"redirect_uri", redirect_uri},
                      {"scope", scope},
                      {"prompt", prompt},
                      {"state", state},
                      {"nonce", nonce},
                      {"code_challenge", challenge},
                      {"code_challenge_method", "S256"}});
}

Result<TokenResponse, TokenError> exchange_code(const Transport& transport,
                                                std::string_view token_endpoint,
                                                const Authorization& authorization,
                                                std::string_view code) {
  // The redirect URI leads nowhere at this point; the provider compares it with the one in the
  // authorization URL, so both come from the same object.
  return request_tokens(transport, token_endpoint,
                        {{"grant_type", "authorization_code"},
                         {"code", code},
                         {"code_verifier", authorization.verifier.reveal()},
                         {"redirect_uri", authorization.redirect_uri},
                         {"client_id", authorization.client_id}});
}

Result<TokenResponse, TokenError> refresh(const Transport& transport,
                                          std::string_view token_endpoint,
                                          std::string_view client_id,
                                          std::string_view refresh_token) {
  // An answer without a new refresh token is still a success, and the old one is not copied into
  // the result.
  return request_tokens(transport, token_endpoint,
                        {{"grant_type", "refresh_token"},
                         {"refresh_token", refresh_token},
                         {"client_id", client_id}});
}

}  // namespace qm::net::oidc
