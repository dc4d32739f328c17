#pragma once

// The little of COM that the host needs: owned references and strings, and results.

#include <string>
#include <string_view>

#include "qm_core/owned.hpp"
#include "qm_os/windows/win32.hpp"

// This needs <windows.h> before it.
#include <objbase.h>

namespace qm::shell::com {

struct Error {
  HRESULT code;

  /// "{the system's message} (0x80004005)". The number is what a search finds.
  [[nodiscard]] std::string fmt() const {
    return fmt::format("{} (0x{:08X})", os::Error::from_code(code).message,
                       static_cast<DWORD>(code));
  }
};

template <class T = void>
using Outcome = Result<T, Error>;

[[nodiscard]] inline Outcome<> check(HRESULT code) {
  if (FAILED(code)) return fail(Error{code});
  return {};
}

struct Release {
  void operator()(auto* object) const { object->Release(); }
};

/// One reference to an object.
template <class T>
using Ptr = std::unique_ptr<T, Release>;

/// Takes the reference that `call` writes through its one argument.
template <class T>
[[nodiscard]] Outcome<Ptr<T>> receive(std::invocable<T**> auto call) {
  T* object = nullptr;
  QM_TRY(check(call(&object)));
  if (object == nullptr) return fail(Error{E_POINTER});
  return Ptr<T>{object};
}

/// Takes the string that `call` writes through its one argument.
[[nodiscard]] Outcome<std::string> receive_text(std::invocable<wchar_t**> auto call) {
  wchar_t* text = nullptr;
  QM_TRY(check(call(&text)));
  if (text == nullptr) return fail(Error{E_POINTER});
  const Owned<wchar_t, CoTaskMemFree> owned{text};
  return os::from_wide(text);
}

/// Keeps the calling thread in a single-threaded apartment, as the web view, the folder dialog and
/// some address handlers demand. Where that fails, their own calls say so.
class Apartment {
 public:
  Apartment()
      : entered_{SUCCEEDED(
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))} {}
  Apartment(const Apartment&) = delete;
  ~Apartment() {
    if (entered_) CoUninitialize();
  }

 private:
  bool entered_;
};

}  // namespace qm::shell::com
