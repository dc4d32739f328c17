/*
 * Carries the reason a deploy failed, as one of several cases with their own details, and gives
 * system errors the path they concern: about wraps an os::Io result into a Deployed one, leaving a
 * success as it is.
 */
#pragma once

#include <string>
#include <variant>

#include "qm_os/error.hpp"
#include "qm_os/path.hpp"

namespace qm::release {

struct DeployError {
  struct Io {
    os::Path path;
    os::Error err;
  };
  struct Download {
    std::string path;
    std::string err;
  };
  struct DigestMismatch {
    std::string path;
    std::string expected;
    std::string got;
  };
  struct PathEscape {
    std::string path;
  };

  std::variant<Io, Download, DigestMismatch, PathEscape> reason;

  [[nodiscard]] std::string fmt() const;
};

template <class T = void>
using Deployed = Result<T, DeployError>;

/// Says which file or folder an error of the system is about.
template <class T>
[[nodiscard]] Deployed<T> about(const os::Path& path, os::Io<T> result) {
  // The path is copied into the error, so the result does not depend on the caller's path.
  return map_error(std::move(result), [&](os::Error error) {
    return DeployError{DeployError::Io{path, std::move(error)}};
  });
}

}  // namespace qm::release
