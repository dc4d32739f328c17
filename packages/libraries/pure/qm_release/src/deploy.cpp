/*
 * Carries out the plan for one add-on on the disk. A changed add-on is put together in full in a
 * staging folder, from downloaded, reused and preserved files, and then takes the place of the
 * installed folder by renames. The old folder serves as a backup until the new one is in place,
 * and a later run can restore it if the swap was cut short. Every disk operation of the deployment
 * goes through `Disk`, which a caller can replace.
 */
#include "qm_release/deploy.hpp"

#include "qm_core/match.hpp"
#include "qm_crypto/digest.hpp"
#include "qm_release/paths.hpp"

namespace qm::release {
namespace {

using os::FileKind;
using os::Path;

Deployed<Path> join(const Path& folder, const std::string& relative) {
  auto joined = safe_release_join(folder, relative);
  if (!joined) return fail(DeployError{DeployError::PathEscape{relative}});
  return *std::move(joined);
}

/// The folders of one add-on, and what is done with them.
class Deployment {
 public:
  // `name` is appended here unchecked, so it must already have passed `join_addon_name`, as it has
  // in `deploy_addon`.
  Deployment(const Disk& disk, const Path& addons_dir, const std::string& name, Path target)
      : disk_{disk},
        target_{std::move(target)},
        staging_{addons_dir / ".marrowbys-staging"},
        staged_{staging_ / name},
        backup_{staging_ / (name + ".old")} {}

  /// Moves the folder away first, so that the game never sees half an add-on.
  Deployed<> remove() const {
    QM_TRY(about(staging_, disk_.create_directories(staging_)));
    // The rename below refuses a destination that exists, so a backup left by an earlier run has
    // to go first.
    QM_TRY(remove_dir_all_if_present(backup_));
    QM_TRY(about(target_, disk_.rename(target_, backup_)));
    return remove_dir_all_if_present(backup_);
  }

  // The order matters: a stranded backup is put back before anything is read from the target, old
  // staging is cleared so that its files cannot slip into the new folder, and the swap comes last.
  // A failure before the swap leaves the installed folder's contents as they were.
  Deployed<> rebuild(const AddonRelease& release, const Change& change,
                     const FetchFile& fetch) const {
    QM_TRY(restore_stranded_backup());
    QM_TRY(remove_dir_all_if_present(staged_));
    QM_TRY(about(staged_, disk_.create_directories(staged_)));

    // Goes through all files of the release, not just the downloads, because the staged folder
    // replaces the old one entirely. The files in `change.remove` disappear simply by not being
    // copied.
    for (const auto& [path, entry] : release.files) {
      QM_ASSIGN(const Path destination, join(staged_, path));
      const auto wanted = change.download.find(path);
      QM_ASSIGN(const std::string bytes, wanted != change.download.end()
                                             ? download(path, wanted->second, fetch)
                                             : read_installed(path));
      QM_TRY(write_file_with_parents(destination, bytes, os::Durability::cached));
    }
    // Must follow the release's files, so that the player's copy overwrites a shipped one. This
    // counts when a backup was just restored: the plan then saw no folder and had every file
    // downloaded, preserved ones included.
    for (const auto& path : release.preserve) QM_TRY(carry_over(path));
    return swap_addon_dir();
  }

 private:
  /// An earlier swap that stopped between its two renames left the preserved files in the backup.
  Deployed<> restore_stranded_backup() const {
    QM_ASSIGN(const bool installed, exists_as(FileKind::directory, target_));
    QM_ASSIGN(const bool backed_up, exists_as(FileKind::directory, backup_));
    // If the target exists, the backup is a mere leftover, which the swap deletes. If neither
    // exists, this is a first installation.
    if (installed || !backed_up) return {};
    return about(target_, disk_.rename(backup_, target_));
  }

  Deployed<std::string> download(const std::string& path, const FileEntry& entry,
                                 const FetchFile& fetch) const {
    auto bytes = fetch(path, entry);
    if (!bytes) return fail(DeployError{DeployError::Download{path, bytes.error()}});
    if (auto digest = crypto::sha256_hex(*bytes); digest != entry.sha256) {
      QM_TRY(remove_dir_all_if_present(staged_));
      return fail(DeployError{DeployError::DigestMismatch{path, entry.sha256, std::move(digest)}});
    }
    return *std::move(bytes);
  }

  Deployed<std::string> read_installed(const std::string& path) const {
    QM_ASSIGN(const Path source, join(target_, path));
    return about(source, disk_.read_file(source));
  }

  /// A release's file can be fetched again after a power cut, but this one is the player's, so the
  /// copy is on the disk before the original goes.
  Deployed<> carry_over(const std::string& path) const {
    QM_ASSIGN(const Path source, join(target_, path));
    QM_ASSIGN(const bool installed, exists_as(FileKind::file, source));
    // An entry of `preserve` that is not installed, or that names a folder, is passed over without
    // an error.
    if (!installed) return {};
    QM_ASSIGN(const std::string bytes, read_installed(path));
    QM_ASSIGN(const Path destination, join(staged_, path));
    return write_file_with_parents(destination, bytes, os::Durability::flushed);
  }

  Deployed<> swap_addon_dir() const {
    // No only copy is lost here: if the target had been missing, `restore_stranded_backup` would
    // have moved the backup to it already.
    QM_TRY(remove_dir_all_if_present(backup_));
    QM_ASSIGN(const bool installed, exists_as(FileKind::directory, target_));
    if (installed) QM_TRY(about(target_, disk_.rename(target_, backup_)));

    // Between the two renames the add-on has no folder. If the second fails, the old folder is
    // moved back as well as can be, and the caller gets the error of the failed rename; if moving
    // back fails too, the backup stays for the next run.
    if (auto moved = about(target_, disk_.rename(staged_, target_)); !moved) {
      if (installed) std::ignore = disk_.rename(backup_, target_);
      return moved;
    }
    return remove_dir_all_if_present(backup_);
  }

  /// A question that the system cannot answer is an error: taking it for "no" could drop a file.
  Deployed<bool> exists_as(FileKind kind, const Path& path) const {
    auto found = disk_.file_info(path);
    if (!found && found.error().kind == os::ErrorKind::not_found) return false;
    QM_ASSIGN(const os::FileInfo info, about(path, std::move(found)));
    // Something of another kind counts as absent. A plain file with the add-on's name is thus no
    // installed folder, and the swap's rename fails on it instead of replacing it.
    return info.kind == kind;
  }

  Deployed<> write_file_with_parents(const Path& path, std::string_view bytes,
                                     os::Durability durability) const {
    if (const auto parent = path.parent())
      QM_TRY(about(*parent, disk_.create_directories(*parent)));
    return about(path, disk_.write_file(path, bytes, durability));
  }

  Deployed<> remove_dir_all_if_present(const Path& folder) const {
    auto removed = disk_.remove_tree(folder);
    if (!removed && removed.error().kind == os::ErrorKind::not_found) return {};
    return about(folder, std::move(removed));
  }

  const Disk& disk_;
  Path target_;
  Path staging_;
  Path staged_;
  Path backup_;
};

}  // namespace

Deployed<> deploy_addon(const Path& addons_dir, const AddonPlan& plan, const AddonRelease& release,
                        const FetchFile& fetch, const Disk& disk) {
  // The name is checked before the state is looked at, so a bad name is an error even for an
  // add-on with nothing to do.
  QM_ASSIGN(Path target, join_addon_name(addons_dir, plan.name));
  const Deployment deployment{disk, addons_dir, plan.name, std::move(target)};
  return match<Deployed<>>(
      plan.state, [](UpToDate) { return Deployed<>{}; },
      [&](const Change& change) { return deployment.rebuild(release, change, fetch); },
      [&](Locked locked) { return locked.installed ? deployment.remove() : Deployed<>{}; });
}

os::Io<os::FileInfo> Disk::file_info(const Path& path) const { return os::file_info(path); }

os::Io<std::string> Disk::read_file(const Path& path) const { return os::read_file(path); }

os::Io<> Disk::write_file(const Path& path, std::string_view bytes,
                          os::Durability durability) const {
  return os::write_file(path, bytes, durability);
}

os::Io<> Disk::create_directories(const Path& folder) const {
  return os::create_directories(folder);
}

os::Io<> Disk::rename(const Path& from, const Path& to) const {
  // The swap and the removal rely on this refusal to overwrite.
  return os::rename(from, to, os::IfExists::fail);
}

os::Io<> Disk::remove_tree(const Path& folder) const { return os::remove_tree(folder); }

}  // namespace qm::release
