#pragma once

#include <chrono>
#include <cstdint>

namespace qm {

using WallTime = std::chrono::system_clock::time_point;
using SteadyTime = std::chrono::steady_clock::time_point;

/// Time as a seam, so that a test of a 60-second limit takes no time.
class Clock {
 public:
  /// The real clock.
  static Clock& system();

  virtual ~Clock() = default;
  [[nodiscard]] virtual WallTime now() const = 0;
  [[nodiscard]] virtual SteadyTime steady_now() const = 0;
  virtual void sleep_for(std::chrono::milliseconds duration) = 0;
};

/// Whole seconds since 1970, and 0 for an earlier time.
[[nodiscard]] std::uint64_t unix_seconds(WallTime time);

}  // namespace qm
