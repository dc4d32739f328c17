#include "qm_core/clock.hpp"

#include <algorithm>
#include <thread>

namespace qm {
namespace {

class SystemClock final : public Clock {
 public:
  WallTime now() const override { return std::chrono::system_clock::now(); }
  SteadyTime steady_now() const override { return std::chrono::steady_clock::now(); }
  void sleep_for(std::chrono::milliseconds duration) override {
    std::this_thread::sleep_for(duration);
  }
};

}  // namespace

Clock& Clock::system() {
  // Never destroyed: a thread that runs to the end of the process may still ask it.
  static auto& clock = *new SystemClock;
  return clock;
}

std::uint64_t unix_seconds(WallTime time) {
  const auto since_epoch = std::max(time, WallTime{}).time_since_epoch();
  return static_cast<std::uint64_t>(std::chrono::floor<std::chrono::seconds>(since_epoch).count());
}

}  // namespace qm
