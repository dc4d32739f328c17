#include "qm_os/path.hpp"

#include "test_support/sandbox.hpp"

namespace qm::os {
namespace {

TEST(Path, NamesAndParents) {
  EXPECT_EQ(Path{"/a/b//"}.file_name(), "b");
  EXPECT_EQ(Path{"/a//b/."}.parent()->text(), "/a");
  EXPECT_EQ(Path{"/a"}.parent()->text(), "/");
  EXPECT_FALSE(Path{"/"}.file_name());
  EXPECT_FALSE(Path{"/a/.."}.file_name());
  EXPECT_FALSE(Path{"a"}.parent());
}

TEST(Path, ComparesComponentsExactly) {
  EXPECT_EQ(Path{"/a/./b/"}, Path{"/a//b"});
  EXPECT_NE(Path{"/a/b"}, Path{"/a/B"});
  EXPECT_NE(Path{"/a/b"}, Path{"a/b"});
  EXPECT_NE(Path{"/a/b/.."}, Path{"/a"});
}

}  // namespace
}  // namespace qm::os
