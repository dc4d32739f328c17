/*
 * Carries the requests for sign-in and renewal, and keeps the id of this installation.
 * `OidcContext::create` derives the issuer from the launcher's API base and prepares an agent of
 * its own. `transport` wraps `oidc_http_client`, which checks the method and address of each
 * request before it sends anything, and adds the launcher's headers to token requests alone.
 */
#include "oidc.hpp"

#include <mutex>

#include "qm_core/text.hpp"
#include "qm_crypto/random.hpp"
#include "qm_net/url.hpp"
#include "qm_os/file.hpp"
#include "state.hpp"

namespace waypost {
namespace {

constexpr std::size_t answer_limit = 256 * 1024;

bool is_token_request(const OidcContext& context, const net::Request& request) {
  // The whole address is compared as text, so an added query makes it a different request.
  return request.method == net::Method::post && request.url == context.token_endpoint();
}

bool is_document_request(const OidcContext& context, const net::Request& request) {
  return request.method == net::Method::get &&
         (request.url == context.issuer + "/jwks" ||
          request.url == context.issuer + "/.well-known/openid-configuration");
}

}  // namespace

Result<OidcContext> OidcContext::create(const LauncherState& launcher) {
  auto issuer = launcher.api_base + "/api/auth";
  if (!net::Url::parse(issuer)) return fail(invalid_sign_in_response);

  // This is a copy, so the changes below leave the launcher's own agent as it was.
  net::AgentOptions options = launcher.agent.options();
  options.timeout = std::chrono::seconds{20};
  options.user_agent.clear();
  options.error_statuses = net::ErrorStatuses::are_answers;  // Their body names the OAuth error.
  return OidcContext{std::move(issuer), launcher.data_dir, net::Agent{std::move(options)}};
}

net::oidc::Transport OidcContext::transport() const {
  return [this](net::Request request) { return oidc_http_client(*this, std::move(request)); };
}

Result<net::Response> oidc_http_client(const OidcContext& context, net::Request request) {
  if (is_token_request(context, request)) {
    // If the id can be neither read nor stored, the token request fails unsent.
    QM_ASSIGN(const auto id, installation_id(context.data_dir));
    request.headers.insert(request.headers.end(),
                           {{"x-waypost-install", id},
                            {"x-waypost-platform", "windows"},
                            {"x-waypost-version", std::string{program_version}}});
  } else if (!is_document_request(context, request)) {
    return fail(invalid_sign_in_response);
  }
  request.body_limit = answer_limit;
  return explain(context.agent.send(request));
}

os::Io<std::string> installation_id(const os::Path& data_dir) {
  // A sign-in and a renewal can get here at once, and two writes of one file must not overlap.
  static std::mutex one_at_a_time;
  const std::lock_guard lock{one_at_a_time};

  const auto file = data_dir / "installation-id";
  if (auto stored = os::read_file(file); stored && is_hex(*stored, 32)) return stored;
  auto id = hex_encode(crypto::random_bytes(16));
  // The id is given out only once it is stored; otherwise the provider could see a new one each
  // time.
  QM_TRY(os::write_file_atomically(file, id));
  return id;
}

}  // namespace waypost
