#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "names.hpp"
#include "qm_core/clock.hpp"
#include "qm_crypto/secret.hpp"
#include "qm_os/socket.hpp"

namespace waypost {

/// As much of an HTTP server as a redirect needs: one request line in, one page out.
///
/// A browser opens connections in advance and may never use them. So until its first byte arrives
/// a connection is under no time limit, and its end is no failure.
///
/// The request line carries the authorization code. It is read into one buffer of the longest
/// size it may take, which is wiped with the connection, and handed on as a `Secret`.
class BrowserConnection {
 public:
  explicit BrowserConnection(os::Socket socket) : socket_{std::move(socket)} {}
  BrowserConnection(const BrowserConnection&) = delete;
  BrowserConnection& operator=(const BrowserConnection&) = delete;
  ~BrowserConnection() { crypto::wipe(received_); }

  [[nodiscard]] const os::Socket& socket() const { return socket_; }
  /// Answered, or given up by the browser.
  [[nodiscard]] bool is_finished() const { return finished_; }

  /// Takes in what has arrived, without waiting, and gives the request line once that is whole.
  [[nodiscard]] os::Io<std::optional<crypto::Secret>> poll_request_line(SteadyTime now);

  /// `status` is such as "200 OK".
  [[nodiscard]] os::Io<> respond(std::string_view status, std::string_view page);

 private:
  void discard_input();

  os::Socket socket_;
  std::string received_;
  std::optional<SteadyTime> deadline_;  ///< For the next byte, once there has been one.
  bool finished_ = false;
};

}  // namespace waypost
