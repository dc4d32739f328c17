#include "qm_os/path.hpp"

#include "qm_os/file_url.hpp"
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

TEST(Path, FromAFileUrl) {
  for (const auto& [url, path] : std::map<std::string, std::string>{
           {"file:///C:/Games/W%C3%B6w%201?query#fragment", R"(C:\Games\Wöw 1)"},
           {"FILE://localhost/d:/a", R"(d:\a)"},
           {"file:/C:/a", R"(C:\a)"},
           {"file://host/share/a", R"(\\host\share\a)"},
           {"file:///no/drive", "(none)"},
           {"file://host", "(none)"},
           {"file:///C:/%FF", "(none)"},
       }) {
    EXPECT_EQ(path_from_file_url(url).value_or(Path{"(none)"}).text(), path) << url;
  }
}

}  // namespace
}  // namespace qm::os
