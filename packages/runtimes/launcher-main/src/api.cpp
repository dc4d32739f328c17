/*
 * Sends the launcher's account requests through the agent in the launcher state and turns each
 * outcome into a value or an ApiError. Calls that change something share a helper that insists on
 * a 2xx answer, while the account fetch reads a JSON body. Failures are sorted into unreachable,
 * an HTTP status or an unexpected answer, and the player's text follows from that.
 */
#include "api.hpp"

#include "qm_core/match.hpp"
#include "qm_crypto/secret.hpp"
#include "state.hpp"

namespace waypost {
namespace {

/// For a request that changes something. Only 2xx says that it did: a redirect is not followed.
ApiResult<> perform(const LauncherState& launcher, const net::Request& request) {
  QM_ASSIGN(const auto answer, map_error(launcher.agent.send(request), ApiError::from_transport));
  // A status can come as a failed send or as an answer. This catches the second kind, such as a
  // 302, which would otherwise pass for success.
  if (!answer.is_success()) return fail(ApiError{ApiError::Status{answer.status}});
  return {};
}

std::string describe(ApiError::Status status) {
  switch (status.code) {
    case 401: return "sign in to continue";
    case 403: return "this account does not include that content";
    default: return fmt::format("Marrowby’s Waypost answered with HTTP {}", status.code);
  }
}

}  // namespace

json::Value User::serialize() const {
  return json::Object{{"id", id}, {"name", name}, {"image", image}};
}

json::Read<User> User::deserialize(const json::Value& value) {
  return json::read_record(value, "User", json::required("id", &User::id),
                           json::required("name", &User::name),
                           json::nullable("image", &User::image));
}

json::Value Account::serialize() const {
  return json::Object{{"user", user}, {"tier", tier}, {"beta", beta}};
}

// An account sent without beta keeps the member's default, false.
json::Read<Account> Account::deserialize(const json::Value& value) {
  return json::read_record(value, "Account", json::required("user", &Account::user),
                           json::required("tier", &Account::tier),
                           json::optional("beta", &Account::beta));
}

ApiError ApiError::from_transport(const net::HttpError& error) {
  if (error.kind == net::HttpError::Kind::status) return {Status{error.status}};
  return {Unreachable{error.message}};
}

ApiError ApiError::from_document_transport(const net::HttpError& error) {
  // When the body fails, the service was reached, so calling it unreachable would mislead the
  // player.
  return error.kind == net::HttpError::Kind::body ? unexpected(error.message)
                                                  : from_transport(error);
}

ApiError ApiError::unexpected(std::string reason) { return {Unexpected{std::move(reason)}}; }

std::string ApiError::fmt() const {
  return match<std::string>(
      cause,
      [](const Unreachable& error) {
        return fmt::format("could not reach Marrowby’s Waypost ({})", error.reason);
      },
      [](Status status) { return describe(status); },
      [](const Unexpected& error) {
        return fmt::format("Marrowby’s Waypost sent something unexpected ({})", error.reason);
      });
}

std::string api_base_url(const Trust& trust) {
  // For "host//" the last character that is not a slash is at index 3, so 4 characters are kept.
  // If the origin is empty or all slashes, the search gives npos, which wraps to 0 when 1 is
  // added, and the result is empty.
  return trust.service_origin.substr(0, trust.service_origin.find_last_not_of('/') + 1);
}

net::Agent api_agent(const Trust& trust) {
  return net::Agent{{.timeout = std::chrono::seconds{60},
                     .user_agent = fmt::format("quillmere-launcher/{}", program_version),
                     .extra_root = trust.extra_root,
                     .proxy = net::Proxy::from_environment()}};
}

ApiResult<std::optional<Account>> fetch_account(const LauncherState& launcher,
                                                std::string_view token) {
  const auto answer = launcher.agent.send({.url = launcher.api_base + "/v1/launcher/me",
                                           .headers = {net::bearer(token)},
                                           .body_limit = document_limit});
  if (!answer) {
    // A refused token is an answer and not a failure, so the caller can tell it from a service in
    // trouble. This must come before the general mapping, which would make it a Status error.
    if (answer.error().status == 401) return std::nullopt;
    return fail(ApiError::from_document_transport(answer.error()));
  }
  return map_error(explain(json::parse_as<Account>(answer->body)), ApiError::unexpected);
}

ApiResult<> send_recording(const LauncherState& launcher, std::string_view token,
                           const std::optional<json::Value>& journal) {
  const auto url = launcher.api_base + "/v1/launcher/recording";
  if (!journal) {
    return perform(launcher,
                   {.method = net::Method::delete_, .url = url, .headers = {net::bearer(token)}});
  }
  // Writing can fail, so it comes before the request, and a journal that cannot be written leaves
  // the shared recording as it was.
  QM_ASSIGN(const auto body,
            map_error(json::write(*journal, json::Layout::pretty), ApiError::unexpected));
  return perform(launcher, {.method = net::Method::post,
                            .url = url,
                            .headers = {net::bearer(token),
                                        {"Content-Type", "application/json; charset=utf-8"}},
                            .body = body});
}

ApiResult<> revoke_session(const LauncherState& launcher, std::string_view token) {
  // The token may be the value of the credential store, so its one copy here is wiped. A list
  // written in braces would copy it once more.
  net::Request request{.method = net::Method::post,
                       .url = launcher.api_base + "/v1/launcher/sign-out"};
  request.headers.push_back(net::bearer(token));
  // The result is held, not returned at once, so that the wipe also runs after a failed request.
  // The token's header is the only one in the list, so the front one is the one to wipe.
  auto revoked = perform(launcher, request);
  crypto::wipe(request.headers.front().value);
  return revoked;
}

}  // namespace waypost
