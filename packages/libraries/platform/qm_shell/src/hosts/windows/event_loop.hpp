#pragma once

#include <deque>

#include "hosts/windows/native_window.hpp"
#include "qm_core/locked.hpp"
#include "qm_shell/host.hpp"

namespace qm::shell {

/// The main thread's message loop and its tasks. Tasks arrive through a window, because a dialog,
/// a menu or a drag runs a loop of its own, which drops messages that are for no window.
class EventLoop {
 public:
  [[nodiscard]] os::Io<> open();

  /// From any thread.
  void post(Host::Task task);

  void run();
  /// Also ends whatever dialog or menu is open.
  void quit();

 private:
  Reply on_message(const Message& message);
  void wake();

  Locked<std::deque<Host::Task>> tasks_;
  bool quitting_ = false;
  NativeWindow window_{std::bind_front(&EventLoop::on_message, this)};
};

}  // namespace qm::shell
