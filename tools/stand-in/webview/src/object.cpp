/*
 * Builds COM objects by hand and calls the host's in the same way. Objects share one table of
 * entry functions, each of which knows its slot and passes the call to dispatch; that counts
 * references, answers QueryInterface and looks other slots up in the object's own methods. In the
 * other direction, Handler keeps a reference to a host's handler and calls it by slot number. A
 * broken rule is told to the script as a fault, which needs the link, so connect comes first.
 */
#include "object.hpp"

#include <objbase.h>

#include <algorithm>
#include <utility>

#include "link.hpp"

namespace stand_in {
namespace {

// The first three are IUnknown's, in the order that COM fixes; a handler's Invoke follows them.
enum Slot { query_interface_slot, add_ref_slot, release_slot, invoke_slot, slot_count = 128 };

const std::string unknown_iid = "00000000-0000-0000-C000-000000000046";
const std::string agile_object_iid = "94EA2B94-E9CC-49E0-C0FF-EE64CA8F5B90";

// A count and not a flag, so that the end of a nested handler does not hide the outer one.
int running_handlers = 0;

GUID parse_iid(const std::string& text) {
  GUID iid{};
  IIDFromString(qm::os::to_wide('{' + text + '}').c_str(), &iid);
  return iid;
}

// The caller cleans up in this convention, so reading more arguments than were passed is harmless.
template <int slot>
HRESULT enter(Object* object, Word a, Word b, Word c, Word d, Word e) {
  // A method may use only the words that its slot's signature passes; the others hold leftovers.
  return object->dispatch(slot, {{{a}, {b}, {c}, {d}, {e}}});
}

// A COM call does not carry its slot number, so each slot needs a function of its own: entry 5 is
// enter<5>, which calls dispatch(5, ...).
constexpr auto table = []<int... slots>(std::integer_sequence<int, slots...>) {
  return std::array{&enter<slots>...};
}(std::make_integer_sequence<int, slot_count>{});

template <class... Words>
HRESULT call_host(void* object, Slot slot, Words... words) {
  using Function = HRESULT (*)(void*, Words...);
  // The object's first word points to its table. The function's type is deduced from the words, so
  // callers must pass exactly the types that the slot expects.
  return (*static_cast<Function**>(object))[slot](object, words...);
}

void release_host(void* object) { call_host(object, release_slot); }

bool answers_to(void* object, const std::string& text) {
  const GUID iid = parse_iid(text);
  void* found = nullptr;
  if (call_host(object, query_interface_slot, &iid, &found) != S_OK) return false;
  // A successful query hands over a new reference, which must go back or the handler would stay
  // alive.
  release_host(found);
  return true;
}

}  // namespace

HRESULT Argument::give(std::string_view text) const {
  const auto units = qm::os::to_wide(text);
  // COM's own allocator, so that the host can free the copy with CoTaskMemFree. The terminator
  // counts: "ab" takes 3 units, 6 bytes.
  auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc((units.size() + 1) * sizeof(wchar_t)));
  std::copy_n(units.c_str(), units.size() + 1, copy);
  *pointer<wchar_t*>() = copy;
  return S_OK;
}

Object::Object(std::string name, std::string iid, Methods methods)
    : table_{table.data()},
      name_{std::move(name)},
      iid_{std::move(iid)},
      methods_{std::move(methods)} {}

Object* Object::make(std::string name, std::string iid, Methods methods) {
  return new Object{std::move(name), std::move(iid), std::move(methods)};
}

Object* Object::with(Object* extension) {
  extensions_.push_back(extension);
  return this;
}

HRESULT Object::give(Argument out) {
  ++references_;
  *out.pointer<Object*>() = this;
  return S_OK;
}

void Object::lend(const std::function<void(Word)>& use) {
  ++references_;
  use(reinterpret_cast<Word>(this));
  // Below zero means that the host released more than it took: 0 becomes 1 when lent, a stray
  // release makes it 0, and this step -1. If other references remain, a stray release goes
  // unnoticed here.
  if (--references_ < 0) tell_fault(name_ + " was only lent, and the host released it");
}

void Object::expect_released() const {
  if (is_held()) tell_fault(name_ + " was never released");
  for (const auto* extension : extensions_) extension->expect_released();
}

// An extension is handed out with its own reference count, which is why expect_released visits
// extensions too.
HRESULT Object::query(const GUID& iid, Argument out) {
  if (iid == parse_iid(iid_) || iid == parse_iid(unknown_iid)) return give(out);
  for (auto* extension : extensions_) {
    if (iid == parse_iid(extension->iid_)) return extension->give(out);
  }
  *out.pointer<void*>() = nullptr;
  return E_NOINTERFACE;
}

HRESULT Object::dispatch(int slot, const Arguments& arguments) {
  if (!on_connected_thread()) tell_fault(name_ + " was called from another thread");
  // Comes before the switch, so that AddRef and Release on a dead object are told as well.
  if (!is_held()) tell_fault(name_ + " was used after its last release");
  switch (slot) {
    case query_interface_slot: return query(*arguments[0].pointer<GUID>(), arguments[1]);
    case add_ref_slot: return ++references_;
    case release_slot: return --references_;
  }
  if (methods_.contains(slot)) return methods_.at(slot)(arguments);
  tell_fault(fmt::format("{} has nothing for the host in slot {}", name_, slot));
  return E_NOTIMPL;
}

Handler::Handler(Argument handler, const std::string& iid)
    : handler_{handler.pointer<void>(), release_host} {
  // The host's pointer is only borrowed for the call, so the reference that release_host later
  // gives back is taken here. Copies of a Handler share it.
  call_host(handler_.get(), add_ref_slot);
  if (!answers_to(handler_.get(), iid) || !answers_to(handler_.get(), unknown_iid) ||
      answers_to(handler_.get(), agile_object_iid)) {
    tell_fault("a handler is not exactly a " + iid);
  }
}

void Handler::invoke(Word first, Word second) const {
  // Orders arrive as messages, so one can raise an event during a handler only if the host
  // dispatches messages there.
  if (is_running()) tell_fault("the host dispatched messages inside a handler");
  ++running_handlers;
  const HRESULT result = call_host(handler_.get(), invoke_slot, first, second);
  --running_handlers;
  // Shown unsigned, so that E_FAIL reads 0x80004005 and not as a negative number.
  if (result != S_OK)
    tell_fault(fmt::format("a handler returned {:#x}", static_cast<DWORD>(result)));
}

bool Handler::is_running() { return running_handlers > 0; }

}  // namespace stand_in
