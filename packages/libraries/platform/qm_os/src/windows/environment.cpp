#include "qm_os/environment.hpp"

#include "qm_os/windows/win32.hpp"

namespace qm::os {

std::optional<std::string> environment_variable(std::string_view name) {
  const auto value = fetch_text([wide_name = to_wide(name)](wchar_t* buffer, DWORD size) {
    SetLastError(ERROR_SUCCESS);  // An empty value gives the length 0 too, and sets no error.
    return GetEnvironmentVariableW(wide_name.c_str(), buffer, size);
  });
  if (!value && value.error().code != ERROR_SUCCESS) return std::nullopt;
  return value.value_or("");
}

}  // namespace qm::os
