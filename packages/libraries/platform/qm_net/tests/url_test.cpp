/*
 * Pins down the normal form of URLs, the origin derived from them, how references are resolved,
 * and the escaping of form fields. Most cases are pairs of an input and its exact result.
 */
#include "qm_net/url.hpp"

#include <gtest/gtest.h>

namespace qm::net {
namespace {

using namespace std::string_view_literals;

std::string text_of(const std::optional<Url>& url) { return url ? url->text() : "(invalid)"; }

TEST(Url, HasOneNormalForm) {
  // The default port goes, another one stays, and neither the empty segment in "a//b" nor the dots
  // in the query are touched. Escaped dots and backslashes count as their plain forms. The last
  // case needs the sv suffix, without which the text would end at its NUL and be valid.
  const std::pair<std::string_view, std::string_view> cases[]{
      {"HTTPS://Host.Example:443", "https://host.example/"},
      {"https://host.example:8443/a//b%20c?x=/../", "https://host.example:8443/a//b%20c?x=/../"},
      {"https://host.example/a/b/../../../c/./d/..", "https://host.example/c/"},
      {"https://host.example/a/b/%2e%2E/.%2e/c", "https://host.example/c"},
      {"https://host.example/a/..\\c", "https://host.example/c"},
      {"http://[::1]:80/", "http://[::1]/"},
      {"", "(invalid)"},
      {"host.example/a", "(invalid)"},
      {"file:///etc/passwd", "(invalid)"},
      {"https://host.example:port/", "(invalid)"},
      {"https://host.example/a\r\nb", "(invalid)"},
      {"https://host.example/\0.."sv, "(invalid)"},
  };
  for (const auto& [text, normal] : cases) EXPECT_EQ(text_of(Url::parse(text)), normal) << text;
}

TEST(Url, TheOriginIsWhereTheRequestGoes) {
  // Everything before the '@' is user information; the host that is connected to comes after it.
  EXPECT_EQ(Url::parse("https://good.example@evil.example:444/a")->origin(),
            "https://evil.example:444");
  const auto base = Url::parse("https://host.example:443/a/b?q").value();
  EXPECT_EQ(base.origin(), "https://host.example");
  // The base's last segment "b" is dropped first, then ".." takes away "a", which leaves "/c".
  EXPECT_EQ(text_of(base.join("../c")), "https://host.example/c");
  EXPECT_EQ(text_of(base.join("//other.example/c")), "https://other.example/c");
  // A reference may change the scheme, so a caller that insists on https has to ask the joined URL
  // again.
  EXPECT_FALSE(base.join("http://host.example/")->is_https());
}

TEST(Form, EscapesWhateverCouldEndAField) {
  // The two UTF-8 bytes of the accented letter are escaped one by one, and a literal '+' must be
  // escaped because a bare one means a space. An empty value keeps its '='.
  EXPECT_EQ(encode_form({{"a b", "x&y=+%é"}, {"empty", ""}}), "a+b=x%26y%3D%2B%25%C3%A9&empty=");
}

}  // namespace
}  // namespace qm::net
