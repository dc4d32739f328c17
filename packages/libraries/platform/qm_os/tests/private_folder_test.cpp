#include "qm_os/private_folder.hpp"

#include "test_support/sandbox.hpp"

namespace qm::os {
namespace {

TEST(PrivateFolder, IsNewAndClosedToOthers) {
  const test::Sandbox sandbox;
  const auto name = sandbox.root().file_name().value() + "-private";
  const auto folder = create_private_folder(name);
  ASSERT_OK(folder);
  EXPECT_TRUE(folder->is_absolute());
  EXPECT_OK(write_file(*folder / "file", "bytes"));

  // Wine turns the access list into the machine's own permissions, and lets the user's group in.
  EXPECT_THAT(test::run_on_host({"stat", "--format=%a", *folder}),
              testing::MatchesRegex(test::under_wine() ? "7.0\n" : "700\n"));
  EXPECT_EQ(create_private_folder(name).error().kind, ErrorKind::already_exists);
  EXPECT_OK(remove_tree(*folder));
}

}  // namespace
}  // namespace qm::os
