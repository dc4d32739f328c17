#include "qm_os/error.hpp"

#include <cerrno>

#include "qm_os/file.hpp"
#include "qm_os/process.hpp"
#include "test_support/sandbox.hpp"

namespace qm::os {
namespace {

// Refusals that root meets too.
TEST(LinuxErrors, RefusalsAreAccessDenied) {
  const test::Sandbox sandbox{{{"not a program", ""}}};
  const auto started = start_detached({sandbox / "not a program"});
  const auto removed = remove_entry(Path{"/proc/self/status"});
  ASSERT_FALSE(started);
  ASSERT_FALSE(removed);
  EXPECT_EQ(started.error().code, EACCES);
  EXPECT_EQ(removed.error().code, EPERM);
  EXPECT_EQ(started.error().kind, ErrorKind::access_denied);
  EXPECT_EQ(removed.error().kind, ErrorKind::access_denied);
}

}  // namespace
}  // namespace qm::os
