#pragma once

// The page's files, which are compiled into the program. Nothing of the page is read from disk.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qm_core/embedded_file.hpp"

namespace qm::shell {

/// Each is named by its key: "/" and its path in the page's folder, written with "/".
using Assets = std::span<const EmbeddedFile>;

/// The answer to one request of the web view.
struct AssetResponse {
  int status = 200;
  std::string_view content_type;
  std::vector<std::pair<std::string, std::string>> headers;  ///< Besides the content type.
  std::string body;
};

}  // namespace qm::shell
