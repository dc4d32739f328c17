/*
 * Reads the current user's Internet Settings from the registry and leaves the choice of proxy to
 * `InternetSettings::proxy_for`. They are read anew on each call.
 */
#include "updater/system_proxy.hpp"

#include "qm_os/registry.hpp"

namespace qm::shell {

std::optional<net::Proxy> system_proxy(const net::Url& url) {
  constexpr os::RegistryKey key{os::Hive::current_user,
                                R"(Software\Microsoft\Windows\CurrentVersion\Internet Settings)"};
  // A missing value counts as switched off.
  if (os::read_registry_number(key, "ProxyEnable").value_or(0) == 0) return std::nullopt;
  const InternetSettings settings{
      .proxy_server = os::read_registry_text(key, "ProxyServer").value_or(""),
      .proxy_override = os::read_registry_text(key, "ProxyOverride").value_or(""),
  };
  return settings.proxy_for(url);
}

}  // namespace qm::shell
