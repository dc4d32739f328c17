#pragma once

// For code that calls Win32 itself. This is where UTF-8 becomes UTF-16, and comes back.

#include <windows.h>

#include <string>
#include <string_view>

#include "qm_core/clock.hpp"
#include "qm_os/error.hpp"
#include "qm_os/path.hpp"

namespace qm::os {

[[nodiscard]] std::wstring to_wide(std::string_view text);
[[nodiscard]] std::string from_wide(std::wstring_view units);

/// The "\\?\" form for the file calls. It lifts the limit of 260 characters, and makes Windows take
/// every name literally: "con" is no device, and "a." is not "a".
[[nodiscard]] Io<std::wstring> verbatim_path(const Path& path);

/// Turns the `BOOL` of a call that has just returned into a result.
[[nodiscard]] inline Io<> check(BOOL succeeded) {
  if (!succeeded) return last_error();
  return {};
}

/// Runs one of the calls that fill a buffer and give its length, or the size needed, or 0.
[[nodiscard]] Io<std::string> fetch_text(std::invocable<wchar_t*, DWORD> auto call) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return last_error();
    if (length < buffer.size()) return from_wide({buffer.data(), length});
    buffer.resize(2 * std::size_t{length});
  }
}

[[nodiscard]] WallTime to_wall_time(FILETIME time);

}  // namespace qm::os
