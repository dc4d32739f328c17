#include "host.hpp"

#include <algorithm>

#include "qm_os/environment.hpp"
#include "qm_os/windows/win32.hpp"

namespace qm::test::host {

// Wine shows the machine's root folder as drive Z, and keeps drive C in its prefix.

std::string name_of(const os::Path& path) {
  auto name = path.text().substr(2);
  std::ranges::replace(name, '\\', '/');
  if (!path.text().starts_with("C:")) return name;
  return os::environment_variable("WINEPREFIX").value() + "/drive_c" + name;
}

os::Path path_of(const std::string& name) {
  auto text = "Z:" + name;
  std::ranges::replace(text, '/', '\\');
  return os::Path{text};
}

void start_script(const os::Path& script) {
  auto command = os::to_wide(fmt::format("sh \"{}\"", name_of(script)));
  STARTUPINFOW startup{.cb = sizeof startup};
  PROCESS_INFORMATION process{};
  os::check(CreateProcessW(L"Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, &startup, &process))
      .value();
}

}  // namespace qm::test::host
