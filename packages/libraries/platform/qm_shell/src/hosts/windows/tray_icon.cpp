#include "hosts/windows/tray_icon.hpp"

#include <shellapi.h>

#include <vector>

namespace qm::shell {
namespace {

constexpr UINT pointer_on_icon = WM_APP;

HICON make_icon(const Image& image) {
  std::vector<BYTE> bgra(image.rgba.begin(), image.rgba.end());
  if (std::ssize(bgra) != 4 * image.width * image.height) return nullptr;
  for (std::size_t pixel = 0; pixel < bgra.size(); pixel += 4) {
    std::swap(bgra[pixel], bgra[pixel + 2]);
  }
  const std::vector<BYTE> unused_mask(bgra.size());  // The alpha channel takes its place.
  return CreateIcon(nullptr, image.width, image.height, 1, 32, unused_mask.data(), bgra.data());
}

std::optional<TrayEvent> to_event(UINT message) {
  using enum TrayEvent::Kind;
  using enum TrayEvent::Button;
  using enum TrayEvent::State;
  switch (message) {
    case WM_LBUTTONDOWN: return TrayEvent{click, left, down};
    case WM_LBUTTONUP: return TrayEvent{click, left, up};
    case WM_LBUTTONDBLCLK: return TrayEvent{double_click, left};
    case WM_RBUTTONDOWN: return TrayEvent{click, right, down};
    case WM_RBUTTONUP: return TrayEvent{click, right, up};
    case WM_MBUTTONDOWN: return TrayEvent{click, middle, down};
    case WM_MBUTTONUP: return TrayEvent{click, middle, up};
    case WM_MOUSEMOVE: return TrayEvent{move};
    default: return std::nullopt;
  }
}

}  // namespace

TrayIcon::~TrayIcon() {
  // Left to itself, the icon would stay until the pointer next passes over it.
  if (window_.handle() != nullptr) std::ignore = notify(NIM_DELETE);
}

Result<> TrayIcon::create() {
  icon_.reset(make_icon(tray_.image));
  if (!icon_) return fail("the tray's image makes no icon");

  menu_.reset(CreatePopupMenu());
  for (UINT_PTR number = 0; const MenuItem& item : tray_.menu) {
    QM_TRY(
        os::check(AppendMenuW(menu_.get(), MF_STRING, ++number, os::to_wide(item.text).c_str())));
  }

  // Never shown, yet top-level: a window that only receives messages misses Explorer's broadcast.
  QM_TRY(window_.create({.class_name = "ShellTray", .extended_style = WS_EX_TOOLWINDOW}));
  window_.admit(taskbar_created_);
  if (!notify(NIM_ADD)) return fail("the notification area did not take the icon");
  return {};
}

bool TrayIcon::notify(DWORD action) const {
  NOTIFYICONDATAW data{.cbSize = sizeof data,
                       .hWnd = window_.handle(),
                       .uID = 1,
                       .uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP,
                       .uCallbackMessage = pointer_on_icon,
                       .hIcon = icon_.get()};
  os::to_wide(tray_.tooltip).copy(data.szTip, std::size(data.szTip) - 1);
  return Shell_NotifyIconW(action, &data);
}

void TrayIcon::on_pointer(UINT message) {
  if (const auto event = to_event(message)) events_.on_tray_event(*event);
  if (message == WM_RBUTTONUP) show_menu();
}

void TrayIcon::show_menu() {
  POINT pointer{};
  GetCursorPos(&pointer);
  // A click elsewhere closes the menu only if its owner is in front, and it opens properly a second
  // time only if the owner has had a message since.
  SetForegroundWindow(window_.handle());
  const int number = TrackPopupMenu(menu_.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_BOTTOMALIGN,
                                    pointer.x, pointer.y, 0, window_.handle(), nullptr);
  PostMessageW(window_.handle(), WM_NULL, 0, 0);
  if (number > 0) events_.on_tray_menu_event(tray_.menu[static_cast<std::size_t>(number - 1)].id);
}

Reply TrayIcon::on_message(const Message& message) {
  if (message.id == pointer_on_icon) {
    on_pointer(static_cast<UINT>(message.lparam));
  } else if (message.id == taskbar_created_) {
    // A change of scale is announced in the same way, and then the icon is still there.
    std::ignore = notify(NIM_ADD) || notify(NIM_MODIFY);
  } else if (message.id != WM_CLOSE) {  // Alt+F4 after the menu would take the icon's window.
    return std::nullopt;
  }
  return 0;
}

}  // namespace qm::shell
