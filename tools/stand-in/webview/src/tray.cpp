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

/// Has the program call `replacement` where it imports `original`.
void redirect_import(Word original, Word replacement) {
  auto* image = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  const auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(
      image + reinterpret_cast<IMAGE_DOS_HEADER*>(image)->e_lfanew);
  const auto [start, size] = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IAT];
  for (Word& entry : std::span{reinterpret_cast<Word*>(image + start), size / sizeof(Word)}) {
    DWORD before = 0;
    if (entry == original && VirtualProtect(&entry, sizeof entry, PAGE_READWRITE, &before)) {
      entry = replacement;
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
  const FARPROC original = GetProcAddress(GetModuleHandleW(L"shell32.dll"), "Shell_NotifyIconW");
  redirect_import(reinterpret_cast<Word>(original), reinterpret_cast<Word>(&notify_icon));
  return {{"press_icon", press_icon}, {"restart_explorer", restart_explorer}};
}

}  // namespace stand_in
