#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "qm_os/error.hpp"

namespace qm::os {

/// A thread whose start can fail, and whose stack size can be chosen. One that is dropped without
/// `join` runs on by itself.
class Thread {
 public:
  using Body = std::move_only_function<void()>;

  /// If the thread cannot be started, `body` is destroyed without having run. An exception that
  /// leaves `body` is reported on standard error, and ends that thread alone.
  [[nodiscard]] static Io<Thread> start(Body body, std::optional<std::size_t> stack_size = {});

  /// Waits for the thread to end.
  void join() &&;

 private:
  struct Native;
  explicit Thread(std::shared_ptr<Native> native) : native_{std::move(native)} {}

  /// The new thread's whole life. It takes over the `Body` that `body` points to.
  static void run(void* body);

  std::shared_ptr<Native> native_;
};

}  // namespace qm::os
