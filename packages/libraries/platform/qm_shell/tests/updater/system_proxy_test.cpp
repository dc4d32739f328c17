/*
 * Checks how proxy lists and override rules are read, using settings written out in the tests
 * instead of a registry.
 */
#include "updater/system_proxy.hpp"

#include <gtest/gtest.h>

namespace qm::shell {
namespace {

// Gives "direct" where there is no proxy, so that both outcomes compare as text.
std::string route(const InternetSettings& settings, std::string_view url) {
  const auto proxy = settings.proxy_for(net::Url::parse(url).value());
  return proxy ? proxy->address : "direct";
}

TEST(InternetSettings, PickTheServerForHttps) {
  // A server for http alone is not used for HTTPS, and an empty "https=" is passed over in favour
  // of the SOCKS entry.
  for (const auto& [servers, expected] : std::vector<std::pair<const char*, const char*>>{
           {"proxy:8080", "proxy:8080"},
           {"http=plain:1;HTTPS=secure:2;socks=other:3", "secure:2"},
           {"any:1 https=http://secure:2", "http://secure:2"},
           {"http=plain:1;https=;socks=other:3", "socks4://other:3"},
           {"http=plain:1;", "direct"},
           {"", "direct"},
       }) {
    EXPECT_EQ(route({.proxy_server = servers}, "https://a.example/"), expected) << servers;
  }
}

TEST(InternetSettings, GoDirectToTheHostsThatTheOverridesName) {
  // The capital in "Corp" and the empty rule between ";;" are deliberate: case must not matter,
  // and an empty rule must exempt nothing.
  const InternetSettings settings{"proxy:1",
                                  "*.Corp.example; 10.*.1;exact.example;;<local>;"
                                  "https://port.example:8443;ab.*.ba"};
  for (const auto* url : {"https://a.b.corp.example/", "https://10.0.0.1/", "https://intranet/",
                          "https://exact.example:1/", "https://port.example:8443/"}) {
    EXPECT_EQ(route(settings, url), "direct") << url;
  }
  // Near misses: "corp.example" lacks the dot that "*." needs, "ab.ba" is too short for "ab.*.ba",
  // "port.example" has another port than its rule, and the IPv6 address has no dot yet is not
  // local.
  for (const auto* url :
       {"https://corp.example/", "https://a.corp.example.org/", "https://ab.ba/",
        "https://inexact.example/", "https://port.example/", "https://[2001::1]/"}) {
    EXPECT_EQ(route(settings, url), "proxy:1") << url;
  }
}

}  // namespace
}  // namespace qm::shell
