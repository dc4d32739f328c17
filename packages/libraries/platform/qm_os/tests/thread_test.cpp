#include "qm_os/thread.hpp"

#include <array>
#include <future>
#include <stdexcept>

#include "test_support/result.hpp"

namespace qm::os {
namespace {

TEST(Thread, GetsTheStackItAskedFor) {
  constexpr std::size_t more_than_any_default = 12 << 20;
  char last = 0;
  auto thread = Thread::start(
      [&] {
        std::array<volatile char, more_than_any_default> local;
        local.front() = 'x';
        last = local.front();
      },
      2 * more_than_any_default);
  ASSERT_OK(thread);
  std::move(*thread).join();
  EXPECT_EQ(last, 'x');
}

TEST(Thread, RunsOnWhenDroppedAndKeepsAnExceptionToItself) {
  std::promise<void> go;
  std::packaged_task<void()> task{[gone = go.get_future()] { gone.wait(); }};
  const auto done = task.get_future();
  ASSERT_OK(Thread::start(std::move(task)));
  go.set_value();
  done.wait();

  testing::internal::CaptureStderr();
  Thread::start([] { throw std::logic_error{"a bug"}; }).value().join();
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("a bug"));
}

}  // namespace
}  // namespace qm::os
