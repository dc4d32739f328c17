#pragma once

// An installed folder is never edited. Its successor is built beside it and swapped in:
//
//     AddOns/.marrowbys-staging/Name       1. built from downloads and the files that stay
//     AddOns/Name                          2. moved to the backup, 3. replaced by the staged folder
//     AddOns/.marrowbys-staging/Name.old   4. deleted
//
// Wherever that stops, the old folder or the new one is whole, and the next deploy carries on.

#include <functional>
#include <string>

#include "qm_os/file.hpp"
#include "qm_release/deploy_error.hpp"
#include "qm_release/plan.hpp"

namespace qm::release {

/// Gives the bytes of a file to download. They are not trusted: the deploy checks their digest.
using FetchFile =
    std::function<Result<std::string>(const std::string& path, const FileEntry& entry)>;

/// Every file operation of a deploy. This is the real disk; a test overrides it to fail.
class Disk {
 public:
  virtual ~Disk() = default;
  virtual os::Io<os::FileInfo> file_info(const os::Path& path) const;
  virtual os::Io<std::string> read_file(const os::Path& path) const;
  virtual os::Io<> write_file(const os::Path& path, std::string_view bytes,
                              os::Durability durability) const;
  virtual os::Io<> create_directories(const os::Path& folder) const;
  /// Never replaces anything.
  virtual os::Io<> rename(const os::Path& from, const os::Path& to) const;
  virtual os::Io<> remove_tree(const os::Path& folder) const;
};

/// Makes one add-on's folder what `plan` says. After a change it holds exactly the release's files
/// and the installed preserved ones. The caller keeps others away from the folder meanwhile.
[[nodiscard]] Deployed<> deploy_addon(const os::Path& addons_dir, const AddonPlan& plan,
                                      const AddonRelease& release, const FetchFile& fetch,
                                      const Disk& disk = {});

}  // namespace qm::release
