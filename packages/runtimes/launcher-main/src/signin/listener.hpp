#pragma once

// Where the browser comes back to after the login: http://127.0.0.1:{port}/callback.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "names.hpp"
#include "qm_crypto/secret.hpp"
#include "qm_os/socket.hpp"

namespace waypost {

struct SignInListenerError {
  using Io = os::Error;
  struct TimedOut {};
  struct Failed {
    std::string reason;
  };

  SignInListenerError(Io error) : cause{std::move(error)} {}
  SignInListenerError(TimedOut timed_out) : cause{timed_out} {}
  SignInListenerError(Failed failed) : cause{std::move(failed)} {}

  std::variant<Io, TimedOut, Failed> cause;

  [[nodiscard]] std::string fmt() const;
};

struct CallbackListener {
  os::Socket socket;
  std::uint16_t port;

  [[nodiscard]] std::string redirect_uri() const;
};

[[nodiscard]] os::Io<CallbackListener> bind_callback_listener();

/// What proves that a callback belongs to this sign-in and comes from our provider (RFC 9207).
struct ExpectedCallback {
  std::string_view state;
  std::string_view issuer;
};

/// Waits for the expected callback, shows the browser a page, and gives the authorization code.
/// Any other request is refused, and the wait goes on.
[[nodiscard]] Result<crypto::Secret, SignInListenerError> await_callback(
    CallbackListener& listener, ExpectedCallback expected, std::chrono::milliseconds wait_time);

}  // namespace waypost
