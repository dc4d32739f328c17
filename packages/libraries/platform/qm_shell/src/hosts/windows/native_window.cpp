#include "hosts/windows/native_window.hpp"

#include <utility>

namespace qm::shell {

os::Io<> NativeWindow::create(const Form& form) {
  const auto class_name = os::to_wide(form.class_name);
  const WNDCLASSW window_class{.lpfnWndProc = dispatch,
                               .hInstance = GetModuleHandleW(nullptr),
                               .hCursor = LoadCursorW(nullptr, IDC_ARROW),
                               .lpszClassName = class_name.c_str()};
  if (!RegisterClassW(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return os::last_error();
  }

  handle_ = CreateWindowExW(form.extended_style, class_name.c_str(),
                            os::to_wide(form.title).c_str(), form.style, 0, 0, 0, 0, form.parent,
                            nullptr, window_class.hInstance, nullptr);
  if (handle_ == nullptr) return os::last_error();
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return {};
}

void NativeWindow::destroy() {
  if (handle_ == nullptr) return;
  SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  DestroyWindow(std::exchange(handle_, nullptr));
}

void NativeWindow::admit(UINT message) const {
  ChangeWindowMessageFilterEx(handle_, message, MSGFLT_ALLOW, nullptr);
}

LRESULT NativeWindow::dispatch(HWND handle, UINT id, WPARAM wparam, LPARAM lparam) noexcept {
  const auto* window = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
  const Reply reply = window ? window->procedure_({id, wparam, lparam}) : std::nullopt;
  return reply ? *reply : DefWindowProcW(handle, id, wparam, lparam);
}

}  // namespace qm::shell
