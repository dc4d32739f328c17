#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "qm_core/clock.hpp"
#include "qm_shell/host.hpp"

namespace qm::shell {

/// The event loop of a host that has no window system to lend it one.
class TaskQueue {
 public:
  void push(Host::Task task) {
    const std::lock_guard lock{mutex_};
    tasks_.push_back(std::move(task));
    filled_.notify_one();
  }

  /// Waits for the next task. Gives nothing if the deadline passes first.
  [[nodiscard]] std::optional<Host::Task> pop(std::optional<SteadyTime> deadline) {
    std::unique_lock lock{mutex_};
    const auto has_task = [this] { return !tasks_.empty(); };
    if (!deadline) {
      filled_.wait(lock, has_task);
    } else if (!filled_.wait_until(lock, *deadline, has_task)) {
      return std::nullopt;
    }
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    return task;
  }

 private:
  std::mutex mutex_;
  std::condition_variable filled_;
  std::deque<Host::Task> tasks_;
};

}  // namespace qm::shell
