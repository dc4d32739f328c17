/*
 * Carries one browser sign-in from start to finish. The provider is discovered and checked first,
 * and then the listener is bound, since its port goes into the redirect address of the
 * authorization request. The browser is opened on that request, the callback brings the code, and
 * `redeem` trades it for tokens, whose ID token is verified before anything is handed back.
 */
#include "signin/signin.hpp"

#include "oidc.hpp"
#include "signin/listener.hpp"

namespace waypost {
namespace {

namespace oidc = net::oidc;

// `openid` makes this an OpenID Connect request, and `offline_access` asks for a refresh token.
constexpr std::string_view scopes = "openid profile offline_access launcher";
constexpr std::chrono::seconds callback_wait{300};

Result<oidc::Provider> verify_provider(const OidcContext& context) {
  QM_ASSIGN(auto provider,
            explain(oidc::discover(context.transport(), context.issuer),
                    "Could not verify the sign-in service. Check your connection and try again."));
  // The discovered endpoint must equal the one the context gives, or the browser is not opened at
  // all.
  if (provider.authorization_endpoint != context.authorization_endpoint()) {
    return fail(invalid_sign_in_response);
  }
  return provider;
}

Result<SessionTokens> redeem(const OidcContext& context, const oidc::Provider& provider,
                             const oidc::Authorization& authorization, std::string_view code) {
  if (!provider.token_endpoint) return fail(invalid_sign_in_response);
  QM_ASSIGN(auto response,
            explain(oidc::exchange_code(context.transport(), *provider.token_endpoint,
                                        authorization, code),
                    "Sign-in expired. Please try again."));
  // One reading of the clock serves both the check of the ID token and the session made from the
  // response.
  const WallTime now = Clock::system().now();
  if (!oidc::verify_id_token(response, provider, authorization, now)) {
    return fail(invalid_sign_in_response);
  }
  return SessionTokens::from_token_response(std::move(response), now);
}

}  // namespace

Result<SessionTokens> sign_in_interactive(const LauncherState& launcher,
                                          const shell::AppHandle& app) {
  QM_ASSIGN(const auto context, OidcContext::create(launcher));
  QM_ASSIGN(const auto provider, verify_provider(context));
  QM_ASSIGN(auto listener, bind_callback_listener());

  const auto authorization = oidc::Authorization::create(oidc_client_id, listener.redirect_uri());
  if (!app.open_url(authorization.url(provider, scopes, "login"))) {
    return fail("Could not open the browser");
  }
  // The expected values are passed as views, so `authorization` and `context` must outlive the
  // wait.
  QM_ASSIGN(const auto code,
            await_callback(listener, {authorization.state, context.issuer}, callback_wait));
  return redeem(context, provider, authorization, code.reveal());
}

}  // namespace waypost
