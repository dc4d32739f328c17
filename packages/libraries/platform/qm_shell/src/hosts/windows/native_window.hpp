#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "qm_os/windows/win32.hpp"

namespace qm::shell {

struct Message {
  UINT id;
  WPARAM wparam;
  LPARAM lparam;
};

/// The answer to a message, or nothing to leave the message to Windows.
using Reply = std::optional<LRESULT>;

/// Owns a window and sends its messages to a function. It stays where it is, since the window
/// points back at it.
class NativeWindow {
 public:
  using Procedure = std::function<Reply(const Message&)>;

  struct Form {
    std::string_view class_name;
    std::string_view title;
    DWORD style = 0;
    DWORD extended_style = 0;
    HWND parent = nullptr;  ///< `HWND_MESSAGE` for one that only receives messages.
  };

  explicit NativeWindow(Procedure procedure) : procedure_{std::move(procedure)} {}
  NativeWindow(const NativeWindow&) = delete;
  ~NativeWindow() { destroy(); }

  /// The window starts hidden and empty, at the corner of the primary monitor.
  [[nodiscard]] os::Io<> create(const Form& form);
  /// The procedure hears nothing of this, so its owner may be half gone.
  void destroy();

  /// Null while there is no window.
  [[nodiscard]] HWND handle() const { return handle_; }

  /// Lets a message through even when this program runs elevated and the sender does not.
  void admit(UINT message) const;

 private:
  static LRESULT CALLBACK dispatch(HWND handle, UINT id, WPARAM wparam, LPARAM lparam) noexcept;

  Procedure procedure_;
  HWND handle_ = nullptr;
};

}  // namespace qm::shell
