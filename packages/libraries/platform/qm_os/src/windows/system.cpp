#include <algorithm>
#include <array>

#include "qm_core/text.hpp"
#include "qm_os/handle.hpp"
#include "qm_os/windows/win32.hpp"

namespace qm::os {
namespace {

ErrorKind kind_of(int code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_PATH_NOT_FOUND: return ErrorKind::not_found;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return ErrorKind::already_exists;
    case ERROR_ACCESS_DENIED: return ErrorKind::access_denied;
    default: return ErrorKind::other;
  }
}

Io<Path> absolute(const Path& path) {
  if (path.is_absolute()) return path;
  QM_ASSIGN(std::string text,
            fetch_text([name = to_wide(path.text())](wchar_t* buffer, DWORD size) {
              return GetFullPathNameW(name.c_str(), size, buffer, nullptr);
            }));
  return Path{std::move(text)};
}

std::string verbatim_root(std::string root) {
  std::ranges::replace(root, '/', '\\');
  if (has_drive_prefix(root)) return R"(\\?\)" + root;
  if (root.starts_with(R"(\\?\)") || root.starts_with(R"(\\.\)")) return R"(\\?\)" + root.substr(4);
  return R"(\\?\UNC)" + root.substr(1);
}

}  // namespace

Error Error::from_code(int code) {
  std::array<wchar_t, 512> buffer{};
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     static_cast<DWORD>(code), 0, buffer.data(), buffer.size(), nullptr);
  const auto message = length == 0 ? "Unknown error" : from_wide({buffer.data(), length});
  return {std::string{trim(message)}, code, kind_of(code)};
}

Error Error::last() { return from_code(static_cast<int>(GetLastError())); }

Io<Handle> Handle::adopt(Native returned) {
  if (returned == none || returned == INVALID_HANDLE_VALUE) return last_error();
  return Handle{returned};
}

Handle::~Handle() {
  if (native_ != none) CloseHandle(native_);
}

std::wstring to_wide(std::string_view text) {
  const auto units = to_utf16(text);
  return {units.begin(), units.end()};
}

std::string from_wide(std::wstring_view units) {
  return from_utf16(std::u16string{units.begin(), units.end()});
}

Io<std::wstring> verbatim_path(const Path& path) {
  if (path.text().empty()) return fail(Error::from_code(ERROR_PATH_NOT_FOUND));
  if (path.text().contains('\0')) return fail(Error::from_code(ERROR_INVALID_NAME));
  QM_ASSIGN(const Path full, absolute(path));

  const auto parts = full.parts();
  Path verbatim{verbatim_root(std::string{parts.root})};
  for (const auto name : parts.names) {
    verbatim = name == ".." ? verbatim.parent().value_or(verbatim) : verbatim / name;
  }
  return to_wide(verbatim.text());
}

WallTime to_wall_time(FILETIME time) {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  constexpr Ticks from_1601_to_1970{116'444'736'000'000'000};
  // A FILETIME reaches further in both directions than a WallTime does.
  constexpr auto limit = std::chrono::duration_cast<Ticks>(WallTime::duration::max());
  const Ticks since_1601{std::int64_t{time.dwHighDateTime & 0x7FFF'FFFF} << 32 |
                         time.dwLowDateTime};
  return WallTime{std::clamp(since_1601 - from_1601_to_1970, -limit, limit)};
}

}  // namespace qm::os
