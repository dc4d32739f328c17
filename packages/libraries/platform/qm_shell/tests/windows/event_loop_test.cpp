/*
 * Checks that tasks posted to the loop, from its own or another thread, run in order, and that
 * quitting works even from a nested message loop.
 */
#include "hosts/windows/event_loop.hpp"

#include <algorithm>
#include <thread>
#include <vector>

#include "test_support/result.hpp"

namespace qm::shell {
namespace {

TEST(EventLoop, RunsMoreTasksThanWindowsQueuesMessagesAndInOrder) {
  EventLoop loop;
  ASSERT_TRUE(loop.open());
  std::vector<int> ran;
  std::jthread{[&] {
    // Windows by default holds at most 10,000 posted messages per thread, and nothing drains them
    // before `run`.
    for (int number = 0; number < 10'500; ++number)
      loop.post([&, number] { ran.push_back(number); });
    loop.post([&] { loop.quit(); });
  }}.join();
  loop.run();

  EXPECT_EQ(ran.size(), 10'500U);
  EXPECT_TRUE(std::ranges::is_sorted(ran));
}

TEST(EventLoop, GoesOnInsideADialogAndQuitsEvenIfThatKeepsTheRequest) {
  EventLoop loop;
  ASSERT_TRUE(loop.open());
  std::string order;
  loop.post([&] {
    order += "opened ";
    // Stands in for a dialog's own loop: `GetMessageW` returns 0 on WM_QUIT and removes it.
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) DispatchMessageW(&message);
    order += "closed";
  });
  loop.post([&] { order += "answered "; });
  loop.post([&] { loop.quit(); });
  loop.post([&] { order += "too late "; });
  loop.run();

  EXPECT_EQ(order, "opened answered closed");
  // A leftover WM_QUIT would end this thread's next loop.
  MSG left;
  EXPECT_FALSE(PeekMessageW(&left, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
}  // namespace qm::shell
