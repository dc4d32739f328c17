#pragma once

#include "hosts/windows/native_window.hpp"
#include "qm_core/owned.hpp"
#include "qm_shell/host.hpp"

namespace qm::shell {

/// An icon in the notification area, with its menu. It comes back when Explorer restarts.
class TrayIcon {
 public:
  TrayIcon(Tray tray, HostEvents& events) : tray_{std::move(tray)}, events_{events} {}
  ~TrayIcon();

  [[nodiscard]] Result<> create();

 private:
  [[nodiscard]] bool notify(DWORD action) const;
  void on_pointer(UINT message);
  void show_menu();
  Reply on_message(const Message& message);

  Tray tray_;
  HostEvents& events_;
  Owned<HICON__, DestroyIcon> icon_;
  Owned<HMENU__, DestroyMenu> menu_;
  UINT taskbar_created_ = RegisterWindowMessageW(L"TaskbarCreated");
  NativeWindow window_{std::bind_front(&TrayIcon::on_message, this)};
};

}  // namespace qm::shell
