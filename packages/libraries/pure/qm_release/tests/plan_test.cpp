/*
 * Checks the plan made from a manifest, the installed files and the player's tier. Most
 * expectations are the plan's JSON, so field names and their order are tested along with the
 * decisions.
 */
#include "qm_release/plan.hpp"

#include "fixtures.hpp"

namespace qm::release {
namespace {

TEST(Plan, DecidesEachAddonsState) {
  const AddonRelease addon{.preserve = {"mine"}, .files = {{"a", {"1", 10}}, {"mine", {"2", 5}}}};
  const std::string a = R"("a":{"sha256":"1","bytes":10})";
  const std::string mine = R"("mine":{"sha256":"2","bytes":5})";
  const auto change = [](std::string download, std::string remove, bool fresh) {
    // The tripled braces print one literal pair around the downloads.
    return fmt::format(R"("change","download":{{{}}},"remove":[{}],"fresh":{})", download, remove,
                       fresh);
  };

  // An add-on with no installed entry is fresh, but one with an empty entry is not. An edited
  // preserved file is left alone, while a missing one is downloaded. Names are compared by case,
  // so an installed A is removed and a is downloaded, although the hashes agree.
  for (const auto& [installed, state] : std::vector<std::pair<InstalledAddons, std::string>>{
           {{}, change(a + ',' + mine, "", true)},
           {{{"X", {}}}, change(a + ',' + mine, "", false)},
           {{{"X", {{"a", "1"}, {"mine", "edited"}}}}, R"("upToDate")"},
           {{{"X", {{"a", "1"}}}}, change(mine, "", false)},
           {{{"X", {{"a", "damaged"}, {"mine", "2"}}}}, change(a, "", false)},
           {{{"X", {{"A", "1"}, {"mine", "2"}}}}, change(a, R"("A")", false)},
           {{{"X", {{"a", "1"}, {"mine", "2"}, {"old", "3"}}}}, change("", R"("old")", false)},
       }) {
    const auto plan = plan_release({.addons = {{"X", addon}}}, installed, Tier::free);
    EXPECT_EQ(json::write(plan.addons.at(0)).value(),
              R"({"name":"X","tier":"free","state":)" + state + "}");
  }
}

TEST(Plan, LockedAddonsCountForNothing) {
  const AddonRelease pro{.tier = Tier::pro, .files = {{"a", {"1", 10}}, {"b", {"2", 5}}}};
  const ReleaseManifest manifest{.addons = {{"a", pro}, {"B", pro}}};
  const InstalledAddons installed{{"a", {}}};

  EXPECT_EQ(json::write(plan_release(manifest, installed, Tier::free)).value(),
            R"({"addons":[{"name":"B","tier":"pro","state":"locked","installed":false},)"
            R"({"name":"a","tier":"pro","state":"locked","installed":true}],)"
            R"("downloadBytes":0,"downloadFiles":0})");

  // Two add-ons, each with files of 10 and 5 bytes, make 30 bytes in 4 files. The empty installed
  // entry for a saves nothing.
  const auto plan = plan_release(manifest, installed, Tier::pro);
  EXPECT_EQ(plan.download_bytes, 30U);
  EXPECT_EQ(plan.download_files, 4U);
}

}  // namespace
}  // namespace qm::release
