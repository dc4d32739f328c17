#include "qm_os/file.hpp"

#include "qm_os/windows/win32.hpp"
#include "test_support/sandbox.hpp"

namespace qm::os {
namespace {

using test::Sandbox;

TEST(WindowsPaths, RootsFollowTheWindowsRules) {
  for (const auto* text : {R"(C:\)", "c:/a", R"(\\host\share\a)", R"(\\?\C:\a)", R"(\\.\C:\a)"}) {
    EXPECT_TRUE(Path{text}.is_absolute()) << text;
  }
  for (const auto* text : {"", "a", "C:", "C:a", R"(\a)"}) {
    EXPECT_FALSE(Path{text}.is_absolute()) << text;
  }
  EXPECT_FALSE(Path{R"(\\host\share)"}.file_name());
  EXPECT_EQ(Path{R"(c:\a\b)"}, Path{"C:/a/b"});
  EXPECT_EQ((Path{R"(D:\a)"} / "C:x").text(), R"(D:\a\C:x)");
}

TEST(WindowsPaths, VerbatimForm) {
  EXPECT_EQ(verbatim_path(Path{R"(C:/a\.\b\..\..\..\con\...)"}), LR"(\\?\C:\con\...)");
  EXPECT_EQ(verbatim_path(Path{"//host/share/../a"}), LR"(\\?\UNC\host\share\a)");
}

TEST(WindowsFiles, CanonicalPathsHaveTheLetterCaseOnDisk) {
  const Sandbox sandbox{{{"Interface/AddOns/File", ""}}};
  EXPECT_EQ(canonical(sandbox / "INTERFACE/addons/file"), sandbox / "Interface/AddOns/File");
}

TEST(WindowsFiles, AFileHeldWithoutSharingIsNeitherReadNorReplaced) {
  const Sandbox sandbox{{{"held", "old"}}};
  {
    const auto held = File::open(sandbox / "held", OpenMode::lock);
    EXPECT_EQ(read_file(sandbox / "held").error().code, ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(write_file_atomically(sandbox / "held", "new"));
  }
  EXPECT_EQ(sandbox.tree(), (test::Tree{{"held", "old"}}));
}

}  // namespace
}  // namespace qm::os
