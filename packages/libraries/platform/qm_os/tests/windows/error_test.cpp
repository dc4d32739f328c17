#include "qm_os/error.hpp"

#include "qm_os/file.hpp"
#include "qm_os/windows/win32.hpp"
#include "test_support/sandbox.hpp"

namespace qm::os {
namespace {

TEST(WindowsErrors, ARefusalIsAccessDenied) {
  const test::Sandbox sandbox{{{"folder/file", ""}}};
  const auto opened = File::open(sandbox / "folder", OpenMode::read);
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().code, ERROR_ACCESS_DENIED);
  EXPECT_EQ(opened.error().kind, ErrorKind::access_denied);
}

}  // namespace
}  // namespace qm::os
