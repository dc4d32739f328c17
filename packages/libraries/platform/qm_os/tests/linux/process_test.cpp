#include "qm_os/process.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "test_support/programs.hpp"
#include "test_support/sandbox.hpp"
#include "test_support/wait.hpp"

namespace qm::os {
namespace {

TEST(LinuxPrograms, InheritNoDescriptorAndAreNoChildOfOurs) {
  std::array<int, 2> ends{};
  ASSERT_EQ(::pipe2(ends.data(), O_NONBLOCK), 0);  // Inheritable, as a library might open it.
  const Handle reading = Handle::adopt(ends[0]).value();
  const test::Sandbox sandbox{{{"stay", ""}}};
  {
    const Handle writing = Handle::adopt(ends[1]).value();
    ASSERT_OK(start_detached({test::built_program("process-probe"), {}, sandbox.root()}));
  }
  char byte = 0;
  EXPECT_EQ(::read(reading.get(), &byte, 1), 0) << "somebody still holds the writing end";
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "there is a child to wait for";
  EXPECT_TRUE(test::wait_until([&] { return is_file(sandbox / "arguments"); }));
}

}  // namespace
}  // namespace qm::os
