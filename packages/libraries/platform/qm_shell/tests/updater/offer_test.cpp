/*
 * Checks which descriptions `UpdateOffer::parse` takes and what it says about the others.
 */
#include "qm_shell/updater.hpp"
#include "test_support/result.hpp"

namespace qm::shell {
namespace {

TEST(UpdateOffer, NeedsNoNotesAndNormalisesItsAddress) {
  // The unknown member "x" is ignored. Scheme and host become lower case, the default port 443 is
  // dropped, and "%2e%2e" counts as "..", which turns "/a/../b" into "/b".
  const auto offer = UpdateOffer::parse(
      R"({"version":"1.2.3-rc.1","url":"HTTPS://A.example:443/a/%2e%2e/b","signature":"s","x":1})");
  ASSERT_OK(offer);
  EXPECT_EQ(offer->version.fmt(), "1.2.3-rc.1");
  EXPECT_EQ(offer->notes, std::nullopt);
  EXPECT_EQ(offer->url.text(), "https://a.example/b");
}

TEST(UpdateOffer, SaysWhatIsWrongWithADescription) {
  // Each case breaks one rule, and the second text need only occur somewhere in the message. The
  // last has its url twice, which is an error rather than a choice of either.
  for (const auto& [description, reason] : std::vector<std::pair<const char*, const char*>>{
           {"<html>", "line 1 column 1"},
           {R"({"version":"1.2.3","url":"https://a.example/"})", "signature"},
           {R"({"version":"1.2","url":"https://a.example/","signature":""})", "semantic version"},
           {R"({"version":"1.2.3","url":"file:///c:/a.exe","signature":""})", "no web address"},
           {R"({"version":"1.2.3","url":"https://a/\u0000b","signature":""})", "no web address"},
           {R"({"version":"1.2.3","url":"https://a/","url":"https://b/","signature":""})", "url"},
       }) {
    EXPECT_THAT(test::error_of(UpdateOffer::parse(description)), testing::HasSubstr(reason));
  }
}

}  // namespace
}  // namespace qm::shell
