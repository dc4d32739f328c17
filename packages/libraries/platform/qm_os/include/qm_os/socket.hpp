#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "qm_os/error.hpp"

namespace qm::os {

/// The serving end of TCP on the loopback interface. Only `wait_for_input` ever waits, and no
/// socket is inherited by a program that we start.
class Socket {
 public:
  /// On 127.0.0.1, at a port that the system chooses and that nobody else can bind.
  [[nodiscard]] static Io<Socket> listen_on_loopback();

  /// Returns when one of `sockets` has something to `accept` or `read`, or after `limit`.
  [[nodiscard]] static Io<> wait_for_input(std::span<const Socket* const> sockets,
                                           std::chrono::milliseconds limit);

  Socket(Socket&& other) noexcept : native_{std::exchange(other.native_, none)} {}
  Socket& operator=(Socket other) noexcept {
    std::swap(native_, other.native_);
    return *this;
  }
  ~Socket();

  [[nodiscard]] Io<std::uint16_t> local_port() const;

  /// The next connection, or nothing if none is waiting.
  [[nodiscard]] Io<std::optional<Socket>> accept();

  /// The number of bytes read, which is 0 at the end; or nothing if none have arrived yet.
  [[nodiscard]] Io<std::optional<std::size_t>> read(std::span<char> buffer);
  /// For a short message: fails unless the system takes it whole.
  [[nodiscard]] Io<> write(std::string_view bytes);
  /// Tells the peer that nothing more will be written.
  void finish_writing();

 private:
  static constexpr std::intptr_t none = -1;

  explicit Socket(std::intptr_t native) : native_{native} {}

  std::intptr_t native_;
};

}  // namespace qm::os
