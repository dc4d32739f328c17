#pragma once

#include <mutex>
#include <utility>

namespace qm {

/// A value that can be reached only while its lock is held.
///
///     settings.lock()->channel = channel;    // for one statement
///     const auto session = state.lock();     // to the end of the scope
template <class T>
class Locked {
 public:
  template <class Value>
  class [[nodiscard]] Guard {
   public:
    Guard(std::mutex& mutex, Value& value) : lock_{mutex}, value_{value} {}

    Value& operator*() const { return value_; }
    Value* operator->() const { return &value_; }

   private:
    std::lock_guard<std::mutex> lock_;
    Value& value_;
  };

  Locked() = default;
  explicit Locked(T value) : value_{std::move(value)} {}

  Guard<T> lock() { return {mutex_, value_}; }
  Guard<const T> lock() const { return {mutex_, value_}; }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

}  // namespace qm
