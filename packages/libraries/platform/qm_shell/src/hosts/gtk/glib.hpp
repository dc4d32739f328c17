#pragma once

#include <glib-object.h>

#include "qm_core/owned.hpp"
#include "qm_core/result.hpp"

namespace qm::shell::gtk {

template <class T>
using Object = Owned<T, g_object_unref>;
using Text = Owned<char, g_free>;

/// Connects a lambda without captures. Its parameters are the signal's, followed by `data`.
void connect(void* object, const char* signal, void* data, auto handler) {
  g_signal_connect_data(object, signal, reinterpret_cast<GCallback>(+handler), data, nullptr, {});
}

/// Runs one of the calls that give false and fill in a `GError`.
[[nodiscard]] Result<> attempt(std::invocable<GError**> auto call) {
  GError* error = nullptr;
  if (call(&error)) return {};
  return fail(Owned<GError, g_error_free> { error } -> message);
}

}  // namespace qm::shell::gtk
