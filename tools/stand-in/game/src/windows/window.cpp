#include "qm_os/windows/win32.hpp"
#include "stand_in.hpp"

namespace stand_in {

void show_window(std::string_view title) {
  const HWND window = CreateWindowW(L"STATIC", os::to_wide(title).c_str(), WS_OVERLAPPEDWINDOW, 0,
                                    0, 320, 200, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(window, SW_SHOWMINNOACTIVE);  // It must not take the focus from a window under test.
}

void handle_window_messages() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

}  // namespace stand_in
