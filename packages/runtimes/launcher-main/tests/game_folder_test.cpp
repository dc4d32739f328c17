/*
 * Builds small game folders in a sandbox and checks which of them `check_game_folder` accepts,
 * varying the path given, the product file, letter case and links. The last test goes through
 * `detect_game_install`, which applies the same judgement to the root in a launcher's settings and
 * may write the corrected root back.
 */
#include "fixtures.hpp"

namespace waypost {
namespace {

using test::Sandbox;

TEST(GameFolder, AcceptsTheBranchFolderOrItsParent) {
  const Sandbox sandbox{game_files("WoW/_forever_")};
  // The branch folder itself may be in another letter case, unlike the names below it.
  sandbox.write(game_files("Other/_FOREVER_"));

  const auto root = sandbox / "WoW/_forever_";
  const WowInstall install{"forever", root, root / "Interface" / "AddOns", root / "Wow.exe"};
  EXPECT_EQ(check_game_folder(sandbox / "WoW"), install);
  EXPECT_EQ(check_game_folder(sandbox / "WoW/_forever_/"), install);
  EXPECT_TRUE(check_game_folder(sandbox / "Other/_FOREVER_"));
  // This path leads to "WoW", which is accepted when named directly, but a path ending in ".." is
  // refused.
  EXPECT_FALSE(check_game_folder(sandbox / "WoW/_forever_/.."));
  EXPECT_FALSE(check_game_folder(sandbox.root()));
}

TEST(GameFolder, JudgesTheProductFile) {
  const std::string good = "Product Flavor!STRING:0\nwowf";
  const Sandbox sandbox{game_files()};
  // Byte order marks, blanks around either line and blank lines at the end are tolerated, but a
  // blank line in front, further text or invalid UTF-8 is not. Padding `good`, which is 28 bytes
  // long, with 4068 newlines gives exactly 4096 bytes, the largest size accepted.
  for (const auto& [flavor, accepted] : std::vector<std::pair<std::string, bool>>{
           {"\uFEFF\uFEFF Product Flavor!STRING:0 \r\n\twowf\u00A0\r\n\r\n", true},
           {good + std::string(4096 - good.size(), '\n'), true},
           {good + std::string(4097 - good.size(), '\n'), false},
           {good + "\n\nmore", false},
           {"\n" + good, false},
           {good + "\n\xFF", false},
           {"Product Flavor!STRING:0\nWOWF", false},
           {"Product Flavor!STRING:0\n", false},
       }) {
    sandbox.write({{"WoW/_forever_/.flavor.info", flavor}});
    EXPECT_EQ(check_game_folder(sandbox / "WoW").has_value(), accepted) << flavor;
  }
}

TEST(GameFolder, NamesMustHaveTheirExactLetterCase) {
  for (const auto& [name, miswritten] :
       {std::pair{"Wow.exe", "wow.exe"}, {"Interface/AddOns", "Interface/addons"}}) {
    const Sandbox sandbox{game_files("_forever_")};
    const auto path = [&](std::string below) { return sandbox / ("_forever_/" + below); };
    // Going through a third name makes this a real rename even on a file system that treats both
    // spellings as the same name.
    ASSERT_OK(os::rename(path(name), path("aside")));
    ASSERT_OK(os::rename(path("aside"), path(miswritten)));
    EXPECT_FALSE(check_game_folder(sandbox.root())) << miswritten;
  }
}

TEST(GameFolder, TheRootMayBeALinkButNothingBelowIt) {
  const Sandbox sandbox{game_files("real")};
  sandbox.link("_forever_", "real");
  EXPECT_TRUE(check_game_folder(sandbox.root()));

  // The folder is still reachable through the link made next, so the link itself is the one reason
  // for the refusal.
  ASSERT_OK(os::rename(sandbox / "real/Interface/AddOns", sandbox / "elsewhere"));
  sandbox.link("real/Interface/AddOns", "elsewhere");
  EXPECT_FALSE(check_game_folder(sandbox.root()));
}

TEST(GameFolder, DetectionStoresOnlyARootThatIsNew) {
  const Sandbox sandbox{game_files()};
  const auto launcher = launcher_in(sandbox);

  // A root that fails the check stays in the settings, so failed detection does not erase the
  // user's choice.
  ASSERT_OK(launcher->set_wow_root(sandbox / "gone"));
  EXPECT_FALSE(detect_game_install(*launcher).value());
  EXPECT_EQ(load_settings(sandbox / "data").wow_root, sandbox / "gone");

  // The parent folder is stored first, and detection replaces it with the branch folder it found
  // inside.
  ASSERT_OK(launcher->set_wow_root(sandbox / "WoW"));
  EXPECT_TRUE(detect_game_install(*launcher).value());
  EXPECT_EQ(load_settings(sandbox / "data").wow_root, sandbox / "WoW/_forever_");

  // The launcher still knows the root in memory. Detection finds the same one again, so it has
  // nothing to save, and a data folder that came back would betray a needless write.
  ASSERT_OK(os::remove_tree(sandbox / "data"));
  EXPECT_TRUE(detect_game_install(*launcher).value());
  EXPECT_FALSE(os::is_directory(sandbox / "data"));
}

}  // namespace
}  // namespace waypost
