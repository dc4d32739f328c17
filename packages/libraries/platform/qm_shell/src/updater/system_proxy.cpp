/*
 * Picks a proxy from the text of Windows' manual settings, without reading the system itself. The
 * overrides come first and win. After them a server for https is preferred, then one for every
 * protocol, then a SOCKS one, and with none of these the connection is direct.
 */
#include "updater/system_proxy.hpp"

#include "qm_core/text.hpp"

namespace qm::shell {
namespace {

constexpr std::string_view list_separators = "; \t";

/// A "*" stands for any run of characters.
bool matches(std::string_view pattern, std::string_view text) {
  const auto pieces = split(pattern, "*");
  if (pieces.size() == 1) return text == pattern;
  if (!text.starts_with(pieces.front())) return false;
  // The start is cut off before the end is compared, so the two cannot overlap: "ab.*.ba" on
  // "ab.ba" leaves "ba", which does not end with ".ba".
  text.remove_prefix(pieces.front().size());
  for (std::size_t index = 1; index + 1 < pieces.size(); ++index) {
    const auto found = text.find(pieces[index]);
    if (found == text.npos) return false;
    text.remove_prefix(found + pieces[index].size());
  }
  return text.ends_with(pieces.back());
}

bool is_exempt(std::string_view rule, const net::Url& url) {
  // A colon marks an IPv6 address, which may have no dot but is no local name.
  if (rule == "<local>") return url.host().find_first_of(".:") == std::string::npos;
  // The origin is tried too, so that a rule can name a scheme and port.
  return matches(rule, url.host()) || matches(rule, url.origin());
}

/// The address that the list gives for `protocol`, or with an empty one, for every protocol.
std::optional<std::string> server_for(std::string_view list, std::string_view protocol) {
  for (const auto entry : split(list, list_separators)) {
    const auto sides = split(entry, "=");
    // An entry without "=" has an empty name and so serves every protocol.
    const auto named = sides.size() > 1 ? sides.front() : "";
    if (equal_ignoring_case(named, protocol) && !sides.back().empty()) {
      return std::string{sides.back()};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<net::Proxy> InternetSettings::proxy_for(const net::Url& url) const {
  for (const auto rule : split(proxy_override, list_separators)) {
    if (is_exempt(to_lower(rule), url)) return std::nullopt;
  }
  for (const auto* protocol : {"https", ""}) {
    if (const auto server = server_for(proxy_server, protocol)) return net::Proxy{*server};
  }
  if (const auto server = server_for(proxy_server, "socks")) {
    return net::Proxy{server->contains("://") ? *server : "socks4://" + *server};
  }
  return std::nullopt;
}

}  // namespace qm::shell
