#pragma once

// COM at machine level: tables of numbered slots, and arguments as the words that arrive in
// registers. Nothing is shared with the host's declarations, so a slip in either shows.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qm_os/windows/win32.hpp"

namespace stand_in {

using Word = std::uintptr_t;

/// One argument of a call by the host.
struct Argument {
  Word word;

  [[nodiscard]] std::uint32_t number() const { return static_cast<std::uint32_t>(word); }
  [[nodiscard]] bool flag() const { return number() != 0; }
  [[nodiscard]] std::string text() const { return qm::os::from_wide(pointer<wchar_t>()); }
  template <class T>
  [[nodiscard]] T* pointer() const {
    return reinterpret_cast<T*>(word);
  }

  /// Fills an out parameter with a string for the host to free.
  [[nodiscard]] HRESULT give(std::string_view text) const;
};

using Arguments = std::array<Argument, 5>;
using Method = std::function<HRESULT(const Arguments&)>;
using Methods = std::map<int, Method>;

/// An interface of the runtime. A call of a slot that it lacks is a fault, and so is any call from
/// another thread or after the last release. Objects are never freed, so that this can be told.
class Object {
 public:
  /// It starts without references.
  [[nodiscard]] static Object* make(std::string name, std::string iid, Methods methods);

  /// Lets QueryInterface reach `extension`, which has a table of its own.
  Object* with(Object* extension);

  /// Fills an out parameter with a reference for the host to release.
  [[nodiscard]] HRESULT give(Argument out);

  /// Holds a reference while `use` runs.
  void lend(const std::function<void(Word)>& use);

  /// Tells a fault unless the host has released all that it was given.
  void expect_released() const;
  [[nodiscard]] bool is_held() const { return references_ > 0; }

  [[nodiscard]] HRESULT dispatch(int slot, const Arguments& arguments);

 private:
  Object(std::string name, std::string iid, Methods methods);

  HRESULT query(const GUID& iid, Argument out);

  const void* table_;  // First: this is all that the host sees.
  std::string name_;
  std::string iid_;
  Methods methods_;
  std::vector<Object*> extensions_;
  int references_ = 0;
};

/// A reference to one of the host's handlers.
class Handler {
 public:
  /// Tells a fault unless the handler answers to `iid` and IUnknown, and refuses others.
  Handler(Argument handler, const std::string& iid);

  void invoke(Word first, Word second) const;

  /// Whether one is running now. The runtime supports no message loop inside a handler.
  [[nodiscard]] static bool is_running();

 private:
  std::shared_ptr<void> handler_;
};

}  // namespace stand_in
