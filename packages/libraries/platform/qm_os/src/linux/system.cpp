#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "qm_os/error.hpp"
#include "qm_os/handle.hpp"

namespace qm::os {

Error Error::from_code(int code) {
  const auto kind = code == ENOENT || code == ENOTDIR ? ErrorKind::not_found
                    : code == EEXIST                  ? ErrorKind::already_exists
                    : code == EACCES || code == EPERM ? ErrorKind::access_denied
                                                      : ErrorKind::other;
  return {std::generic_category().message(code), code, kind};
}

Error Error::last() { return from_code(errno); }

Io<Handle> Handle::adopt(Native returned) {
  if (returned == none) return last_error();
  return Handle{returned};
}

Handle::~Handle() {
  if (native_ != none) ::close(native_);
}

}  // namespace qm::os
