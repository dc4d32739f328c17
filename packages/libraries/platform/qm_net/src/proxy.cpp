/*
 * Finds the proxy that the environment asks for, with the hosts that are to bypass it. The
 * variables are tried in a fixed order and the first usable address wins; an unusable one is
 * skipped and does not end the search.
 */
#include "qm_net/proxy.hpp"

#include <algorithm>
#include <array>

#include "curl_url.hpp"
#include "qm_os/environment.hpp"

namespace qm::net {
namespace {

bool is_proxy_address(std::string_view text) {
  constexpr std::array schemes{"http", "https", "socks4", "socks4a", "socks5", "socks5h"};
  CurlUrl url;
  // A bare "proxy.example:8080" is common in these variables, and libcurl guesses http for it.
  // Schemes unknown to libcurl are let through here so that the list above decides alone.
  if (text.empty() ||
      !url.set(CURLUPART_URL, text, CURLU_NON_SUPPORT_SCHEME | CURLU_GUESS_SCHEME)) {
    return false;
  }
  const auto scheme = url.get(CURLUPART_SCHEME);
  return std::ranges::any_of(schemes, [&](const char* known) { return scheme == known; });
}

std::string bypassed_hosts() {
  for (const char* name : {"NO_PROXY", "no_proxy"}) {
    if (auto hosts = os::environment_variable(name)) return *std::move(hosts);
  }
  return {};
}

}  // namespace

std::optional<Proxy> Proxy::from_environment() {
  for (const char* name :
       {"ALL_PROXY", "all_proxy", "HTTPS_PROXY", "https_proxy", "HTTP_PROXY", "http_proxy"}) {
    const auto address = os::environment_variable(name);
    if (address && is_proxy_address(*address)) return Proxy{*address, bypassed_hosts()};
  }
  return std::nullopt;
}

}  // namespace qm::net
