/*
 * Takes the proxy from the environment, whatever the URL asked about.
 */
#include "updater/system_proxy.hpp"

namespace qm::shell {

std::optional<net::Proxy> system_proxy(const net::Url&) { return net::Proxy::from_environment(); }

}  // namespace qm::shell
