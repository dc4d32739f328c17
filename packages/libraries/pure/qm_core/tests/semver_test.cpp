/*
 * Tests parsing, printing and ordering of versions. One ascending list gives the expected order of
 * every pair, and a second list holds texts that parse must refuse.
 */
#include "qm_core/semver.hpp"

#include "test_support/result.hpp"

namespace qm {
namespace {

TEST(Version, EveryPairIsInOrderAndKeepsItsText) {
  // Numeric parts compare as numbers of any length, so 0.2.9 comes before 0.2.13. Build metadata
  // takes part in the order too: 1.0.0 comes before 1.0.0+0.
  const std::vector<std::string_view> ascending{
      "0.2.9",
      "0.2.13",
      "0.10.0",
      "1.0.0-9",
      "1.0.0-100000000000000000000000",
      "1.0.0--",
      "1.0.0-0a",
      "1.0.0-Z",
      "1.0.0-alpha",
      "1.0.0-alpha+z",
      "1.0.0-alpha.1",
      "1.0.0-alpha.beta",
      "1.0.0-beta.2",
      "1.0.0-beta.11",
      "1.0.0",
      "1.0.0+0",
      "1.0.0+1",
      "1.0.0+01",
      "1.0.0+2",
      "1.0.0+a-b",
      "18446744073709551615.0.0",
  };
  for (std::size_t left = 0; left < ascending.size(); ++left) {
    const auto version = Version::parse(ascending[left]);
    ASSERT_OK(version);
    EXPECT_EQ(version->fmt(), ascending[left]);
    for (std::size_t right = 0; right < ascending.size(); ++right) {
      // The list is sorted without duplicates, so comparing two indexes gives the expected result,
      // equality included.
      EXPECT_EQ(*version <=> Version::parse(ascending[right]).value(), left <=> right)
          << ascending[left] << " and " << ascending[right];
    }
  }
}

TEST(Version, RefusesAnythingElse) {
  // A leading zero is refused in a pre-release number, though build metadata such as +01 may have
  // one. The last text is one past the 64-bit range.
  for (const auto* text :
       {"", "1", "1.2", "1.2.", "1.2.3.4", "v1.2.3", " 1.2.3", "1.2.3\n", "01.2.3", "1.2.x",
        "1.-2.3", "1.2.3-", "1.2.3+", "1.2.3-01", "1.2.3-a..b", "1.2.3-é", "1.2.3+a+b",
        "1.2.3+../a", "18446744073709551616.0.0"}) {
    EXPECT_FALSE(Version::parse(text)) << text;
  }
}

}  // namespace
}  // namespace qm
