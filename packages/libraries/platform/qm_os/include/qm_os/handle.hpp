#pragma once

#include <utility>

#include "qm_os/error.hpp"

namespace qm::os {

/// Owns a Win32 `HANDLE`, or a file descriptor.
class Handle {
 public:
#ifdef _WIN32
  using Native = void*;
  static constexpr Native none = nullptr;
#else
  using Native = int;
  static constexpr Native none = -1;
#endif

  /// Takes what a system call just returned: its handle, or its error.
  [[nodiscard]] static Io<Handle> adopt(Native returned);

  Handle() = default;
  Handle(Handle&& other) noexcept : native_{std::exchange(other.native_, none)} {}
  Handle& operator=(Handle other) noexcept {
    std::swap(native_, other.native_);
    return *this;
  }
  ~Handle();

  [[nodiscard]] Native get() const { return native_; }

 private:
  explicit Handle(Native native) : native_{native} {}

  Native native_ = none;
};

}  // namespace qm::os
