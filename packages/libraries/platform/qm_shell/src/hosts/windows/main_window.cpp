#include "hosts/windows/main_window.hpp"

#include <dwmapi.h>

#include <algorithm>

namespace qm::shell {
namespace {

constexpr WORD icon_group = 32512;
constexpr UINT get_dpi_scaled_size = 0x02E4;  // WM_GETDPISCALEDSIZE, which MinGW's headers lack.
constexpr UINT quietly = SWP_NOZORDER | SWP_NOACTIVATE;

/// Null if the program has no icon.
HICON load_icon(int size_metric, UINT dpi) {
  const int size = GetSystemMetricsForDpi(size_metric, dpi);
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(icon_group),
                                       IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

/// Where a length begins in the middle of a range. One too long keeps its beginning in sight.
LONG centered(LONG length, LONG first, LONG last) {
  return first + std::max(0L, (last - first - length) / 2);
}

void set_cloaked(HWND window, BOOL cloaked) {
  DwmSetWindowAttribute(window, DWMWA_CLOAK, &cloaked, sizeof cloaked);
}

void bring_to_front(HWND window) {
  if (!IsWindowVisible(window) || IsIconic(window)) return;
  // Windows may refuse, to spare the user's typing. It then flashes the task bar button instead.
  SetForegroundWindow(GetLastActivePopup(window));
}

/// Has Windows move the window as if its caption had been pressed.
void start_dragging(HWND window) {
  // After a quick click the page's request comes late, and the window would stick to the pointer.
  const int primary_button = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  if (GetAsyncKeyState(primary_button) >= 0) return;

  POINT pointer{};
  GetCursorPos(&pointer);
  ReleaseCapture();
  PostMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pointer.x, pointer.y));
}

}  // namespace

os::Io<> MainWindow::create() {
  QM_TRY(window_.create({.class_name = "ShellWindow", .title = settings_.title, .style = style()}));
  if (!settings_.decorations) {
    // The shadow comes with a frame, and the least of one is enough. The content covers it.
    const MARGINS frame{.cyTopHeight = 1};
    DwmExtendFrameIntoClientArea(handle(), &frame);
  }
  load_icons();
  return place();
}

void MainWindow::present() {
  if (settings_.visible) show(settings_.focus ? SW_SHOW : SW_SHOWNA);
}

void MainWindow::change(WindowAction action) {
  switch (action) {
    case WindowAction::show: show(SW_SHOW); break;
    case WindowAction::hide: ShowWindow(handle(), SW_HIDE); break;
    case WindowAction::minimize: ShowWindow(handle(), SW_MINIMIZE); break;
    case WindowAction::unminimize:
      if (IsIconic(handle())) ShowWindow(handle(), SW_RESTORE);
      break;
    case WindowAction::set_focus: bring_to_front(handle()); break;
    case WindowAction::start_dragging: start_dragging(handle()); break;
  }
}

DWORD MainWindow::style() const {
  return settings_.resizable ? WS_OVERLAPPEDWINDOW : WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
}

SIZE MainWindow::size_at(UINT dpi) const {
  const auto scaled = [dpi](int length) {
    return MulDiv(length, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
  };
  RECT frame{0, 0, scaled(settings_.width), scaled(settings_.height)};
  if (settings_.decorations) AdjustWindowRectExForDpi(&frame, style(), FALSE, 0, dpi);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

os::Io<> MainWindow::place() const {
  MONITORINFO monitor{.cbSize = sizeof monitor};
  QM_TRY(
      os::check(GetMonitorInfoW(MonitorFromWindow(handle(), MONITOR_DEFAULTTOPRIMARY), &monitor)));
  const RECT& area = monitor.rcWork;
  const auto [width, height] = size_at(GetDpiForWindow(handle()));
  const LONG x = settings_.center ? centered(width, area.left, area.right) : area.left;
  const LONG y = settings_.center ? centered(height, area.top, area.bottom) : area.top;
  return os::check(
      SetWindowPos(handle(), nullptr, x, y, width, height, quietly | SWP_FRAMECHANGED));
}

void MainWindow::load_icons() {
  const auto replace = [this](auto& icon, WPARAM role, int size_metric) {
    const HICON loaded = load_icon(size_metric, GetDpiForWindow(handle()));
    SendMessageW(handle(), WM_SETICON, role, reinterpret_cast<LPARAM>(loaded));
    icon.reset(loaded);
  };
  replace(large_icon_, ICON_BIG, SM_CXICON);
  replace(small_icon_, ICON_SMALL, SM_CXSMICON);
}

void MainWindow::show(int command) const {
  if (IsWindowVisible(handle())) return;
  // A window is white from the moment it appears until it has painted, so it paints unseen.
  set_cloaked(handle(), TRUE);
  ShowWindow(handle(), command);
  UpdateWindow(handle());
  set_cloaked(handle(), FALSE);
}

void MainWindow::paint_background(HDC surface) const {
  const Color& color = settings_.background_color;
  RECT area{};
  GetClientRect(handle(), &area);
  SetDCBrushColor(surface, RGB(color.red, color.green, color.blue));
  FillRect(surface, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void MainWindow::follow_dpi(UINT dpi, const RECT& suggested) {
  const auto [width, height] = size_at(dpi);
  SetWindowPos(handle(), nullptr, suggested.left, suggested.top, width, height, quietly);
  load_icons();
}

Reply MainWindow::on_message(const Message& message) {
  switch (message.id) {
    case WM_CLOSE: listeners_.on_close_requested(); return 0;
    case WM_WINDOWPOSCHANGED:
    case WM_SETFOCUS: listeners_.on_changed(); break;
    case WM_ERASEBKGND: paint_background(reinterpret_cast<HDC>(message.wparam)); return TRUE;

    // The size comes from the settings each time, so no rounding adds up between monitors.
    case get_dpi_scaled_size:
      *reinterpret_cast<SIZE*>(message.lparam) = size_at(static_cast<UINT>(message.wparam));
      return TRUE;
    case WM_DPICHANGED:
      follow_dpi(LOWORD(message.wparam), *reinterpret_cast<const RECT*>(message.lparam));
      return 0;

    // Without decorations the content is the whole window, and no caption is drawn over it.
    case WM_NCCALCSIZE:
      if (!settings_.decorations) return 0;
      break;
    case WM_NCACTIVATE:
      if (!settings_.decorations) return DefWindowProcW(handle(), message.id, message.wparam, -1);
      break;
  }
  return std::nullopt;
}

}  // namespace qm::shell
