#pragma once

// The launcher's own JSON files. Each can be made again, so a damaged one counts as none.

#include "names.hpp"
#include "qm_core/json_read.hpp"
#include "qm_os/file.hpp"

namespace waypost {

template <class T>
[[nodiscard]] T load_json_or_default(const os::Path& path) {
  const auto text = os::read_file(path);
  return text ? json::parse_as<T>(*text).value_or(T{}) : T{};
}

[[nodiscard]] inline os::Io<> store_json(const os::Path& path, const json::Value& value,
                                         json::Layout layout) {
  const auto text = json::write(value, layout);
  if (!text) return fail(os::Error{text.error()});
  return os::write_file_atomically(path, *text);
}

}  // namespace waypost
