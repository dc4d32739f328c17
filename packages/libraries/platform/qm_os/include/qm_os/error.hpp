#pragma once

#include <optional>
#include <string>

#include "qm_core/result.hpp"

namespace qm::os {

/// The failures that callers treat differently from the rest.
enum class ErrorKind { other, not_found, already_exists, access_denied };

struct Error {
  std::string message;
  std::optional<int> code;
  ErrorKind kind = ErrorKind::other;

  /// From a Win32 error code, or an `errno` value.
  [[nodiscard]] static Error from_code(int code);
  /// What the system call that just failed on this thread left behind.
  [[nodiscard]] static Error last();

  /// "{message} (os error {code})", or the message alone where there is no code.
  [[nodiscard]] std::string fmt() const {
    return code ? fmt::format("{} (os error {})", message, *code) : message;
  }
};

template <class T = void>
using Io = Result<T, Error>;

/// `if (!SomeCall()) return last_error();`
inline Failure<Error> last_error() { return {Error::last()}; }

}  // namespace qm::os
