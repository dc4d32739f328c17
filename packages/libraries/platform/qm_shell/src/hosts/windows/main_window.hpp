#pragma once

#include <functional>

#include "hosts/windows/native_window.hpp"
#include "qm_core/owned.hpp"
#include "qm_shell/host.hpp"

namespace qm::shell {

/// The application's window, without what it shows.
///
/// An undecorated one still has a caption in its style, and gives the caption's room to its
/// content. That keeps what a plain pop-up window lacks: the shadow, the animations, and minimising
/// from the task bar.
class MainWindow {
 public:
  struct Listeners {
    /// It was moved, sized, shown, hidden, minimised, restored or given the keyboard.
    std::function<void()> on_changed;
    std::function<void()> on_close_requested;
  };

  MainWindow(WindowSettings settings, Listeners listeners)
      : settings_{std::move(settings)}, listeners_{std::move(listeners)} {}

  /// Creates the window in its place, hidden.
  [[nodiscard]] os::Io<> create();
  /// Shows it or not, as the settings say.
  void present();
  void change(WindowAction action);

  [[nodiscard]] HWND handle() const { return window_.handle(); }

 private:
  [[nodiscard]] DWORD style() const;
  [[nodiscard]] SIZE size_at(UINT dpi) const;
  [[nodiscard]] os::Io<> place() const;
  void load_icons();
  void show(int command) const;
  void paint_background(HDC surface) const;
  void follow_dpi(UINT dpi, const RECT& suggested);
  Reply on_message(const Message& message);

  WindowSettings settings_;
  Listeners listeners_;
  Owned<HICON__, DestroyIcon> large_icon_;
  Owned<HICON__, DestroyIcon> small_icon_;
  NativeWindow window_{std::bind_front(&MainWindow::on_message, this)};
};

}  // namespace qm::shell
