#include "qm_os/private_folder.hpp"

#include <sys/stat.h>

#include "qm_os/environment.hpp"

namespace qm::os {

Io<Path> create_private_folder(std::string_view name) {
  const Path chosen{environment_variable("TMPDIR").value_or("")};
  const Path folder = (chosen.is_absolute() ? chosen : Path{"/tmp"}) / name;
  if (::mkdir(folder.text().c_str(), S_IRWXU) != 0) return last_error();
  return folder;
}

Io<> make_executable(const Path& file) {
  if (::chmod(file.text().c_str(), S_IRWXU) != 0) return last_error();
  return {};
}

}  // namespace qm::os
