/*
 * Fetches an OpenID provider's configuration and then the key set that it points to, and joins
 * both into one Provider. Each of the two fetches must answer with status 200 and a JSON content
 * type before its body is parsed. The first failure ends the discovery, so a Provider is never
 * returned without its keys having been read.
 */
#include "qm_core/json_read.hpp"
#include "qm_core/text.hpp"
#include "qm_net/oidc.hpp"

namespace qm::net::oidc {
namespace {

/// "application/json", or a type built on it such as "application/jwk-set+json".
bool is_json(std::string_view content_type) {
  // Parameters and case do not count: "Application/JSON; charset=utf-8" becomes
  // "application/json".
  const auto type = to_lower(trim(split(content_type, ";").front()));
  return type == "application/json" || type.ends_with("+json");
}

Result<json::Value> fetch_json(const Transport& transport, const std::string& url) {
  QM_ASSIGN(const Response answer,
            transport({.url = url, .headers = {{"Accept", "application/json"}}}));
  if (answer.status != 200) return fail("{} answered with HTTP {}", url, answer.status);
  if (!is_json(answer.header("Content-Type").value_or(""))) return fail("{} is not JSON", url);
  return explain(json::parse(answer.body));
}

}  // namespace

Result<Provider> discover(const Transport& transport, std::string_view issuer) {
  QM_ASSIGN(const json::Value document,
            fetch_json(transport, fmt::format("{}/.well-known/openid-configuration", issuer)));
  QM_ASSIGN(
      Provider provider,
      json::read_object(
          document, "Provider", json::required("issuer", &Provider::issuer),
          json::required("authorization_endpoint", &Provider::authorization_endpoint),
          json::optional("token_endpoint", &Provider::token_endpoint),
          json::required("jwks_uri", &Provider::jwks_uri),
          json::required("id_token_signing_alg_values_supported", &Provider::signing_algorithms)));
  // The comparison is exact, so even a trailing slash makes a difference. verify_id_token() later
  // compares the token's issuer with this same field.
  if (provider.issuer != issuer) return fail("the document is another issuer's");

  QM_ASSIGN(const json::Value key_set, fetch_json(transport, provider.jwks_uri));
  // The key set is read into a Provider of its own, from which only the keys are taken.
  QM_ASSIGN(Provider listed,
            json::read_object(key_set, "KeySet", json::required("keys", &Provider::keys)));
  provider.keys = std::move(listed.keys);
  return provider;
}

}  // namespace qm::net::oidc
