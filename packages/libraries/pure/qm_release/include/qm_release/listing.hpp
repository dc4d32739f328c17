#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qm_os/file.hpp"
#include "qm_release/manifest.hpp"

namespace qm::release {

struct ListedFile {
  std::string relative;  ///< As a release names it: Unicode, written with "/".
  os::Path path;
};

/// Every file below `root`, depth first, each folder in the byte order of its names. Links to
/// folders are followed, except one that leads back to a folder that is being walked.
[[nodiscard]] os::Io<std::vector<ListedFile>> list_release_files(const os::Path& root);

/// The digest and size of a file on the disk, read in pieces.
[[nodiscard]] os::Io<FileEntry> describe_file(const os::Path& path);

}  // namespace qm::release
