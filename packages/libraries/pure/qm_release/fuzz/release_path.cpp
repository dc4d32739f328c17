// Whatever a release calls a file, the path is refused or lies below the add-on's folder.

#include <cstdlib>

#include "qm_release/paths.hpp"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  using namespace qm;
  const auto joined = release::safe_release_join(os::Path{"/addon"}, {data, size});
  if (!joined) return 0;

  const auto names = joined->parts().names;
  if (names.size() < 2 || names.front() != "addon") std::abort();
  for (const auto name : names) {
    if (name == ".." || name.contains('\\') || name.contains('\0') || os::has_drive_prefix(name))
      std::abort();
  }
  return 0;
}
