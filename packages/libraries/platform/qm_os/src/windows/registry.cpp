#include "qm_os/registry.hpp"

#include "qm_core/owned.hpp"
#include "qm_os/windows/win32.hpp"

namespace qm::os {
namespace {

/// As `RegGetValueW`: on the way back `size` is the number of bytes written, or needed.
LSTATUS read_value(const RegistryKey& key, std::string_view name, DWORD type, void* buffer,
                   DWORD& size) {
  const HKEY hive = key.hive == Hive::local_machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  const REGSAM view = key.view == RegistryView::bits32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
  HKEY opened = nullptr;
  const LSTATUS status =
      RegOpenKeyExW(hive, to_wide(key.path).c_str(), 0, KEY_QUERY_VALUE | view, &opened);
  if (status != ERROR_SUCCESS) return status;
  const Owned<HKEY__, RegCloseKey> handle{opened};
  return RegGetValueW(handle.get(), nullptr, to_wide(name).c_str(), type | RRF_NOEXPAND, nullptr,
                      buffer, &size);
}

}  // namespace

std::optional<std::string> read_registry_text(const RegistryKey& key, std::string_view name) {
  for (DWORD size = MAX_PATH * sizeof(wchar_t);;) {
    std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
    const LSTATUS status = read_value(key, name, RRF_RT_REG_SZ, buffer.data(), size);
    if (status == ERROR_SUCCESS) return from_wide(buffer.substr(0, buffer.find(L'\0')));
    if (status != ERROR_MORE_DATA) return std::nullopt;
  }
}

std::optional<std::uint32_t> read_registry_number(const RegistryKey& key, std::string_view name) {
  DWORD number = 0;
  DWORD size = sizeof number;
  if (read_value(key, name, RRF_RT_REG_DWORD, &number, size) != ERROR_SUCCESS) return std::nullopt;
  return number;
}

}  // namespace qm::os
