#pragma once

#include <chrono>
#include <concepts>
#include <thread>

namespace qm::test {

/// Looks again and again until `condition` holds. False means that it never did, in a time that is
/// ample even on a loaded machine.
[[nodiscard]] bool wait_until(std::predicate auto condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes{1};
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds{2});
  }
  return true;
}

}  // namespace qm::test
