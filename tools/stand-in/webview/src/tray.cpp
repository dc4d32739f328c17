// Windows lets nobody ask what is in the notification area, so we listen to what the host puts
// there.

#include "runtime.hpp"

#include <shellapi.h>

#include <cstdlib>
#include <span>

namespace stand_in {
namespace {

NOTIFYICONDATAW added_icon{};

/// With STAND_IN_WEBVIEW_NO_TRAY set, the desktop has no notification area.
BOOL notify_icon(DWORD action, NOTIFYICONDATAW* icon) {
  const bool done = !std::getenv("STAND_IN_WEBVIEW_NO_TRAY") && Shell_NotifyIconW(action, icon);
  if (done && action == NIM_ADD) {
    added_icon = *icon;
    tell_call("AddTrayIcon", {qm::os::from_wide(icon->szTip)});
  }
  if (done && action == NIM_DELETE) tell_call("DeleteTrayIcon");
  return done;
}

BOOL track_menu(HMENU menu, UINT flags, int x, int y, int unused, HWND owner, const RECT* area) {
  const int chosen = TrackPopupMenu(menu, flags, x, y, unused, owner, area);
  tell_call("MenuClosed", {chosen != 0});
  return chosen;
}

/// Has the program call `replacement` in place of a function that it imports.
void redirect_import(const wchar_t* library, const char* name, auto* replacement) {
  const auto original = reinterpret_cast<Word>(GetProcAddress(GetModuleHandleW(library), name));
  auto* image = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  const auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(
      image + reinterpret_cast<IMAGE_DOS_HEADER*>(image)->e_lfanew);
  const auto [start, size] = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IAT];
  for (Word& entry : std::span{reinterpret_cast<Word*>(image + start), size / sizeof(Word)}) {
    DWORD before = 0;
    if (entry == original && VirtualProtect(&entry, sizeof entry, PAGE_READWRITE, &before)) {
      entry = reinterpret_cast<Word>(replacement);
    }
  }
}

json::Value press_icon(const Order& order) {
  PostMessageW(added_icon.hWnd, added_icon.uCallbackMessage, added_icon.uID,
               static_cast<LPARAM>(order.number("message")));
  return {};
}

/// A new Explorer knows no icon, and announces itself to the top-level windows.
json::Value restart_explorer(const Order&) {
  Shell_NotifyIconW(NIM_DELETE, &added_icon);
  if (GetAncestor(added_icon.hWnd, GA_PARENT) == GetDesktopWindow()) {
    PostMessageW(added_icon.hWnd, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  }
  return {};
}

}  // namespace

Orders watch_tray() {
  redirect_import(L"shell32.dll", "Shell_NotifyIconW", notify_icon);
  redirect_import(L"user32.dll", "TrackPopupMenu", track_menu);
  return {{"press_icon", press_icon}, {"restart_explorer", restart_explorer}};
}

}  // namespace stand_in
