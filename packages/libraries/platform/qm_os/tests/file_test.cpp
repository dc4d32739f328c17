#include "qm_os/file.hpp"

#include "test_support/sandbox.hpp"

namespace qm::os {
namespace {

using test::Sandbox;
using test::Tree;

TEST(Files, TakeAnyNameAndAnyLengthOfPath) {
  const Sandbox sandbox;
  const std::string long_name(200, 'n');
  const std::string name = "Ünï ℂode 😀/" + long_name + "/" + long_name + "/файл.lua";
  const std::string bytes{"a\0\r\n\x1A\xFF", 6};

  ASSERT_OK(write_file_atomically(sandbox / name, bytes));
  EXPECT_EQ(sandbox.tree(), (Tree{{name, bytes}}));
  EXPECT_EQ(file_info(sandbox / name)->size, 6U);
  EXPECT_FALSE(read_text_file(sandbox / name));
}

TEST(Files, ErrorsCarryTheSystemsWordsAndCode) {
  const Sandbox sandbox{{{"a", ""}}};
  const auto missing = read_file(sandbox / "missing");
  EXPECT_EQ(missing.error().kind, ErrorKind::not_found);
  EXPECT_THAT(missing.error().fmt(), testing::MatchesRegex(R"(\w.*\S \(os error 2\))"));
  EXPECT_FALSE(read_file(sandbox / std::string{"a\0b", 3})) << "a NUL must not cut the path short";
}

TEST(Files, AtomicWriteReplacesOrLeavesNoTrace) {
  const Sandbox sandbox{{{"file", "old"}, {".file.marrowbys-tmp", "left over"}, {"folder/a", "a"}}};
  EXPECT_OK(write_file_atomically(sandbox / "file", "new"));
  EXPECT_FALSE(write_file_atomically(sandbox / "folder", "new"));
  EXPECT_FALSE(write_file_atomically(sandbox / "file/below", "new"));
  EXPECT_EQ(sandbox.tree(), (Tree{{"file", "new"}, {"folder/a", "a"}}));
}

TEST(Files, RenameCanRefuseToReplace) {
  const Sandbox sandbox{{{"a", "a"}, {"b", "b"}}};
  EXPECT_EQ(rename(sandbox / "a", sandbox / "b", IfExists::fail).error().kind,
            ErrorKind::already_exists);
  EXPECT_OK(rename(sandbox / "a", sandbox / "b"));
  EXPECT_EQ(sandbox.tree(), (Tree{{"b", "a"}}));
}

TEST(Files, ALockHasOneHolderAndKeepsItsFile) {
  const Sandbox sandbox{{{"lock", "kept"}}};
  {
    const auto held = File::open(sandbox / "lock", OpenMode::lock);
    ASSERT_OK(held);
    EXPECT_FALSE(File::open(sandbox / "lock", OpenMode::lock));
    EXPECT_TRUE(is_file(sandbox / "lock"));
  }
  EXPECT_OK(File::open(sandbox / "lock", OpenMode::lock));
  EXPECT_EQ(sandbox.tree(), (Tree{{"lock", "kept"}}));
}

TEST(Files, RemovingATreeCopesWithReadOnlyFiles) {
  const Sandbox sandbox{{{"tree/deep/file", "x"}, {"beside", "keep"}}};
  sandbox.make_read_only("tree/deep/file");
  EXPECT_OK(remove_tree(sandbox / "tree"));
  EXPECT_EQ(sandbox.tree(), (Tree{{"beside", "keep"}}));
  EXPECT_EQ(remove_tree(sandbox / "tree").error().kind, ErrorKind::not_found);
}

TEST(Files, RemovingATreeNeverFollowsALink) {
  const Sandbox sandbox{{{"tree/file", "x"}, {"outside/precious", "keep"}}};
  sandbox.link("tree/way out", "outside");
  sandbox.link("linked tree", "outside");
  EXPECT_EQ(entry_kind(sandbox / "linked tree"), FileKind::link);
  EXPECT_TRUE(is_file(sandbox / "linked tree/precious"));

  for (const auto* name : {"tree", "linked tree"}) {
    // Wine cannot remove the link itself, and then the call has to fail.
    const bool removed = remove_tree(sandbox / name).has_value();
    EXPECT_EQ(removed, !entry_kind(sandbox / name)) << name;
    EXPECT_EQ(removed, !test::under_wine()) << name;
  }
  EXPECT_EQ(sandbox.tree("outside"), (Tree{{"precious", "keep"}}));
}

}  // namespace
}  // namespace qm::os
