// These orders run inside the host's process, so they see its windows and menus and no others.

#include "runtime.hpp"

namespace stand_in {
namespace {

constexpr UINT get_popup_menu = 0x01E1;  // MN_GETHMENU

// A handle travels as a plain number, the same that list_windows gives as "handle". A missing
// member reads as zero, a null handle.
HWND window_of(const Order& order) { return reinterpret_cast<HWND>(order.number("window")); }

// The buffer starts zeroed, so a `read` that writes nothing gives an empty string. The Windows
// calls used here cut longer text off at 1023 characters and a terminator.
std::string text_of(std::invocable<wchar_t*, int> auto read) {
  std::array<wchar_t, 1024> buffer{};
  read(buffer.data(), buffer.size());
  return qm::os::from_wide(buffer.data());
}

// A RECT holds edges, so the size is a difference: left 20 and right 31 give x 20 and width 11.
json::Value describe(const RECT& rect) {
  return json::Object{{"x", rect.left},
                      {"y", rect.top},
                      {"width", rect.right - rect.left},
                      {"height", rect.bottom - rect.top}};
}

// A window that answers without a menu gives a null handle. GetMenuItemCount then returns -1, so
// the loop does not run and the list stays empty.
json::Array menu_items(HWND window) {
  const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, get_popup_menu, 0, 0));
  json::Array items;
  for (int place = 0; place < GetMenuItemCount(menu); ++place) {
    items.push_back(text_of([&](wchar_t* buffer, int size) {
      // Read by position, so an item without text, such as a separator, still takes its place as
      // an empty string.
      GetMenuStringW(menu, static_cast<UINT>(place), buffer, size, MF_BYPOSITION);
    }));
  }
  return items;
}

// EnumChildWindows also visits the children of children, so nested controls land in the same flat
// list.
BOOL CALLBACK add_control(HWND control, LPARAM list) {
  reinterpret_cast<json::Array*>(list)->push_back(
      json::Object{{"handle", reinterpret_cast<Word>(control)},
                   {"kind", text_of(std::bind_front(GetClassNameW, control))},
                   {"text", text_of(std::bind_front(GetWindowTextW, control))}});
  return TRUE;
}

BOOL CALLBACK add_window(HWND window, LPARAM list) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // TRUE skips a foreign window and goes on; FALSE would end the whole enumeration.
  if (process != GetCurrentProcessId()) return TRUE;

  // Both structures must carry their size before the call, or Windows does not fill them.
  WINDOWINFO info{.cbSize = sizeof info};
  GetWindowInfo(window, &info);
  MONITORINFO monitor{.cbSize = sizeof monitor};
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  json::Array controls;
  EnumChildWindows(window, add_control, reinterpret_cast<LPARAM>(&controls));

  // Either a sizing border or a maximize button counts as resizable. WM_GETICON finds an icon set
  // on the window itself; by default an icon that comes only from the window class gives zero.
  reinterpret_cast<json::Array*>(list)->push_back(
      json::Object{{"handle", reinterpret_cast<Word>(window)},
                   {"kind", text_of(std::bind_front(GetClassNameW, window))},
                   {"title", text_of(std::bind_front(GetWindowTextW, window))},
                   {"owner", reinterpret_cast<Word>(GetWindow(window, GW_OWNER))},
                   {"visible", IsWindowVisible(window) != 0},
                   {"minimized", IsIconic(window) != 0},
                   {"resizable", (info.dwStyle & (WS_THICKFRAME | WS_MAXIMIZEBOX)) != 0},
                   {"hasIcon", SendMessageW(window, WM_GETICON, ICON_BIG, 0) != 0},
                   {"frame", describe(info.rcWindow)},
                   {"client", describe(info.rcClient)},
                   {"workArea", describe(monitor.rcWork)},
                   {"controls", std::move(controls)},
                   {"menu", menu_items(window)}});
  return TRUE;
}

json::Value list_windows(const Order&) {
  json::Array windows;
  EnumWindows(add_window, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// Posts instead of sending, so the answer tells only that the message was queued. It goes out even
// if the message later starts a modal loop in the host.
json::Value post(const Order& order) {
  return PostMessageW(window_of(order), static_cast<UINT>(order.number("message")),
                      order.number("wparam"), static_cast<LPARAM>(order.number("lparam"))) != 0;
}

json::Value type_into(const Order& order) {
  return SetWindowTextW(window_of(order), qm::os::to_wide(order.text("text")).c_str()) != 0;
}

/// What Windows tells a window that was dragged to a monitor of another density.
json::Value change_dpi(const Order& order) {
  const auto dpi = static_cast<WORD>(order.number("dpi"));
  RECT suggested{20, 30, 21, 31};
  // Sent, not posted: the host has reacted before the answer goes out, and the pointer to the
  // local rectangle stays valid meanwhile.
  SendMessageW(window_of(order), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
               reinterpret_cast<LPARAM>(&suggested));
  return {};
}

}  // namespace

Orders desktop_orders() {
  return {{"list_windows", list_windows},
          {"post", post},
          {"type_into", type_into},
          {"change_dpi", change_dpi}};
}

}  // namespace stand_in
