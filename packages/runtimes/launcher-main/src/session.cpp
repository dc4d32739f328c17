/*
 * Holds the sign-in: it stores the refresh token, renews the access token and hands out copies of
 * it. The methods of `LauncherState` that need a token go through `session_token`, which answers
 * from memory while the token is fresh and otherwise renews it from the credential store. They
 * hold the lock on `session_` during that call, so two threads cannot spend the same refresh token
 * at once.
 */
#include "session.hpp"

#include <algorithm>

#include "oidc.hpp"
#include "qm_crypto/random.hpp"
#include "state.hpp"

namespace waypost {
namespace {

constexpr std::string_view refresh_token_prefix = "oidc:";

template <class T>
Result<T> from_store(os::Io<T> outcome) {
  return explain(std::move(outcome),
                 "Could not access secure credential storage. Unlock it and try again.");
}

// Gives local failures the error type of the service calls, so that one function can return both.
template <class T>
ApiResult<T> as_unexpected(Result<T> outcome) {
  return map_error(std::move(outcome), ApiError::unexpected);
}

Result<std::optional<crypto::Secret>> load_stored_session(const os::Credential& credential) {
  QM_ASSIGN(auto stored, from_store(credential.read()));
  if (!stored) return std::nullopt;
  return crypto::Secret{*std::move(stored)};
}

Result<> store_session_secret(os::Credential& credential, std::string_view refresh_token) {
  return from_store(
      credential.write(crypto::Secret::join(refresh_token_prefix, refresh_token).reveal()));
}

Result<> delete_stored_session(os::Credential& credential) {
  return from_store(credential.remove());
}

/// The new tokens, or none if the provider rejects the refresh token for good.
using RenewalOutcome = std::optional<SessionTokens>;

ApiResult<RenewalOutcome> renew_session(const LauncherState& launcher,
                                        std::string_view refresh_token) {
  QM_ASSIGN(const auto context, as_unexpected(OidcContext::create(launcher)));
  auto response = net::oidc::refresh(context.transport(), context.token_endpoint(), oidc_client_id,
                                     refresh_token);
  if (!response) {
    // Only this code ends the sign-in. Any other error leaves the stored token alone, so a lost
    // connection signs nobody out.
    if (response.error().code == "invalid_grant") return std::nullopt;
    return fail(ApiError{ApiError::Unreachable{"session renewal unavailable"}});
  }
  return as_unexpected(
      SessionTokens::from_token_response(*std::move(response), Clock::system().now()));
}

std::optional<std::string> token_of(const Session& session) {
  if (!session.access_token) return std::nullopt;
  return std::string{session.access_token->reveal()};
}

}  // namespace

std::unique_ptr<os::Credential> session_credential() {
  return os::Credential::in_system_store(std::string{application_identifier}, "session");
}

Result<SessionTokens> SessionTokens::from_token_response(net::oidc::TokenResponse response,
                                                         WallTime now) {
  if (!response.expires_in || !response.refresh_token) return fail(invalid_sign_in_response);
  constexpr std::uint64_t margin = 45;
  constexpr std::uint64_t longest = 300;
  // A lifetime of 3600 seconds becomes 255, and 100 becomes 55. One of 30 is raised to 45 and
  // becomes 0; without that lower bound the unsigned subtraction would wrap.
  const std::chrono::seconds lifetime{std::clamp(*response.expires_in, margin, longest) - margin};
  return SessionTokens{std::move(response.access_token), std::move(*response.refresh_token),
                       now + lifetime};
}

Result<> Session::save_tokens(os::Credential& credential, SessionTokens tokens) {
  QM_TRY(store_session_secret(credential, tokens.refresh_token.reveal()));
  access_token = std::move(tokens.access_token);
  expires_at = tokens.expires_at;
  cleared = false;
  if (!session_id) session_id = crypto::random_token(16);
  return {};
}

// Dropping the session id makes `require_session` refuse tasks begun under this sign-in. `cleared`
// keeps a token that could not be deleted from being used for a renewal.
Result<> Session::forget(os::Credential& credential) {
  *this = {.cleared = true};
  return delete_stored_session(credential);
}

// The caller must hold the lock on `session_`. An empty result means signed out, while an error
// leaves that open.
ApiResult<std::optional<std::string>> LauncherState::session_token(Session& session) {
  if (session.cleared) return std::nullopt;
  // After a start there is no expiry in memory yet, so the first call goes on to the store.
  if (session.expires_at && Clock::system().now() < *session.expires_at) return token_of(session);

  QM_ASSIGN(const auto stored, as_unexpected(load_stored_session(*credential_)));
  if (!stored) {
    session.cleared = true;
    return std::nullopt;
  }

  RenewalOutcome renewed;
  if (const auto value = stored->reveal(); value.starts_with(refresh_token_prefix)) {
    QM_ASSIGN(renewed, renew_session(*this, value.substr(refresh_token_prefix.size())));
  } else {
    // A bare bearer token is not used, and is not left valid either.
    QM_TRY(revoke_session(*this, value));
  }
  // `renewed` is empty after a rejected refresh token or a revoked bare one, and both end in
  // `forget`.
  QM_TRY(as_unexpected(renewed ? session.save_tokens(*credential_, *std::move(renewed))
                               : session.forget(*credential_)));
  // The expiry is not looked at here, so a token whose lifetime came out as 0 still serves this
  // one call.
  return token_of(session);
}

std::optional<std::string> LauncherState::session_id() const { return session_.lock()->session_id; }

std::optional<std::string> LauncherState::access_token() {
  // Being signed out and failing to renew look the same to the caller.
  return session_token(*session_.lock()).value_or(std::nullopt);
}

Result<std::string> LauncherState::require_session(std::string_view expected_id) {
  const auto session = session_.lock();
  // Checked under the same lock as the token is fetched, so no other sign-in can slip in between.
  if (session->session_id != expected_id) return fail("Account changed");
  QM_ASSIGN(auto token, session_token(*session));
  if (!token) return fail(sign_in_first_error);
  return *std::move(token);
}

ApiResult<std::optional<Account>> LauncherState::account() {
  // The lock is released after this statement, so the request below does not hold up other
  // callers.
  QM_ASSIGN(const auto token, session_token(*session_.lock()));
  if (!token) return std::nullopt;
  QM_ASSIGN(auto account, fetch_account(*this, *token));
  if (account) return account;

  // The refusal of a token that has since been replaced says nothing about the current one.
  const auto session = session_.lock();
  if (token_of(*session) == token) QM_TRY(as_unexpected(session->forget(*credential_)));
  return std::nullopt;
}

Result<> LauncherState::store_sign_in(SessionTokens tokens) {
  const auto session = session_.lock();
  // Starts without an id, so `save_tokens` draws a new one. If storing fails, the previous session
  // stays in place.
  Session fresh;
  QM_TRY(fresh.save_tokens(*credential_, std::move(tokens)));
  *session = std::move(fresh);
  return {};
}

Result<> LauncherState::sign_out() {
  const auto session = session_.lock();
  const auto token = session_token(*session);
  // Having no token counts as revoked, but failing to get one does not. The token is fetched
  // before `forget` drops it.
  const bool revoked = token && (!*token || revoke_session(*this, **token));
  QM_TRY(session->forget(*credential_));
  if (!revoked)
    return fail("Signed out locally. Could not reach the server to revoke this device.");
  return {};
}

}  // namespace waypost
