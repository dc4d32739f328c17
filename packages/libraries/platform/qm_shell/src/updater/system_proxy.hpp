#pragma once

#include <optional>
#include <string>

#include "qm_net/proxy.hpp"
#include "qm_net/url.hpp"

namespace qm::shell {

/// The proxy that the user has set for an HTTPS address: in the Internet Settings on Windows, and
/// in the environment on Linux.
[[nodiscard]] std::optional<net::Proxy> system_proxy(const net::Url& url);

/// The manual proxy of Windows' Internet Settings.
struct InternetSettings {
  /// "host:port" for every protocol, or a list such as "http=host:port;https=host:port".
  std::string proxy_server;
  /// What is reached directly, such as "*.example.com;10.*;<local>", the last being every host
  /// without a dot.
  std::string proxy_override;

  [[nodiscard]] std::optional<net::Proxy> proxy_for(const net::Url& url) const;
};

}  // namespace qm::shell
