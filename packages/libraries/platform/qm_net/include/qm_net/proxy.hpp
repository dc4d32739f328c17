#pragma once

#include <optional>
#include <string>

namespace qm::net {

struct Proxy {
  /// "[scheme://][user:password@]host[:port]", for an HTTP, HTTPS or SOCKS proxy.
  std::string address;
  /// The hosts that are reached directly, each with its subdomains, between commas; "*" for all.
  std::string bypass;

  /// The first valid address in ALL_PROXY, HTTPS_PROXY or HTTP_PROXY, with the hosts of NO_PROXY.
  /// Each name is tried in upper case, then in lower case.
  [[nodiscard]] static std::optional<Proxy> from_environment();
};

}  // namespace qm::net
