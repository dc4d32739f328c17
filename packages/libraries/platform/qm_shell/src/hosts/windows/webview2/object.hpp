#pragma once

// The two sides of WebView2's binary interface: objects that we call, and handlers that it calls.

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

#include "hosts/windows/com.hpp"
#include "qm_core/text.hpp"

namespace qm::shell::webview2 {

/// An interface identifier, from its usual 36 characters.
struct Iid : GUID {
  consteval Iid(const char (&text)[37]) : GUID{} {
    const auto digits = [&](int first, int count) {
      std::uint32_t value = 0;
      for (const char digit : std::string_view(text + first, text + first + count)) {
        value = value << 4 | hex_digit_value(digit).value();
      }
      return value;
    };
    Data1 = digits(0, 8);
    Data2 = static_cast<WORD>(digits(9, 4));
    Data3 = static_cast<WORD>(digits(14, 4));
    for (int byte = 0; byte < 8; ++byte) {
      Data4[byte] = static_cast<BYTE>(digits((byte < 2 ? 19 : 20) + 2 * byte, 2));
    }
  }
};

/// An object of the runtime, which begins with a pointer to its table of methods. Methods name
/// their slot in that table. As virtual functions they would need some 150 placeholders between
/// them, and one too few would compile just as well.
class Object {
 public:
  Object(const Object&) = delete;

  /// A new reference, as a `T`. Fails where the runtime is too old to have that interface.
  template <class T>
  [[nodiscard]] com::Outcome<com::Ptr<T>> query() {
    return com::receive<T>([this](T** out) { return call<0>(&T::iid, out); });
  }
  void Release() { call<2>(); }

 protected:
  template <int slot, class... Arguments>
  HRESULT call(Arguments... arguments) {
    return reinterpret_cast<HRESULT (*)(Object*, Arguments...)>(table_[slot])(this, arguments...);
  }

  template <int slot, class... Arguments>
  [[nodiscard]] com::Outcome<> run(Arguments... arguments) {
    return com::check(call<slot>(arguments...));
  }

  /// For a method whose last parameter is an interface to hand out.
  template <int slot, class T, class... Arguments>
  [[nodiscard]] com::Outcome<com::Ptr<T>> get(Arguments... arguments) {
    return com::receive<T>([&](T** out) { return call<slot>(arguments..., out); });
  }

  template <int slot>
  [[nodiscard]] com::Outcome<std::string> get_text() {
    return com::receive_text([this](wchar_t** out) { return call<slot>(out); });
  }

 private:
  void (*const* table_)();
};

/// A function as the runtime wants it. The virtual functions are its table, in slot order. Its
/// arguments are only lent, and it must not dispatch messages, which rules out dialogs.
template <class First, class Second>
class Handler final {
 public:
  using Function = std::function<void(First, Second)>;

  [[nodiscard]] static com::Ptr<Handler> create(const Iid& iid, Function function) {
    return com::Ptr<Handler>{new Handler{iid, std::move(function)}};
  }

  virtual HRESULT QueryInterface(const GUID& iid, void** out) {
    if (out == nullptr) return E_POINTER;
    *out = iid == iid_ || iid == IID_IUnknown ? this : nullptr;
    if (*out == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  virtual ULONG AddRef() { return ++references_; }

  virtual ULONG Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  virtual HRESULT Invoke(First first, Second second) noexcept {
    function_(first, second);
    return S_OK;
  }

 private:
  Handler(const GUID& iid, Function function) : iid_{iid}, function_{std::move(function)} {}
  ~Handler() = default;  // Not virtual: that would take slots.

  GUID iid_;
  Function function_;
  std::atomic<ULONG> references_ = 1;
};

}  // namespace qm::shell::webview2
