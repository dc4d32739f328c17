#pragma once

// The page's files, which are compiled into the program. Nothing of the page is read from disk.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm::shell {

struct Asset {
  std::string_view key;  ///< "/" and the file's path in the page's folder, written with "/".
  std::string_view bytes;
};

/// The answer to one request of the web view.
struct AssetResponse {
  int status = 200;
  std::string_view content_type;
  std::vector<std::pair<std::string, std::string>> headers;  ///< Besides the content type.
  std::string body;
};

}  // namespace qm::shell
