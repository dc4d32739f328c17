/*
 * Carries out an install: the release is checked afresh, its plan is deployed, and the folder is
 * planned again from what is then on the disk. That second plan is both the answer to the caller
 * and the basis for the history. deploy_plan takes fetching and reporting as functions, so local
 * mode can run it with files from the disk and no reports.
 */
#include "sync/install.hpp"

#include "qm_core/report.hpp"
#include "qm_release/deploy.hpp"
#include "sync/blobs.hpp"
#include "sync/check.hpp"
#include "sync/history.hpp"

namespace waypost {
namespace {

// A progress event that cannot be sent is reported and otherwise ignored, so it does not stop the
// install.
void emit_sync_progress(const shell::AppHandle& app, const SyncProgress& progress) {
  if (const auto sent = app.emit("sync-progress", progress); !sent) {
    report("quillmere-launcher: progress not delivered: {}", sent.error());
  }
}

}  // namespace

json::Value SyncProgress::serialize() const {
  return json::Object{
      {"addon", addon},          {"filesDone", files_done},   {"filesTotal", files_total},
      {"bytesDone", bytes_done}, {"bytesTotal", bytes_total},
  };
}

Result<os::File> lock_install(const os::Path& addons_dir) {
  // The lock file lies in the AddOns folder itself, so launchers with different data folders still
  // meet at the same lock.
  return explain(os::File::open(addons_dir / ".waypost-install.lock", os::OpenMode::lock),
                 "Cannot lock this WoW install: {}");
}

Result<> deploy_plan(const os::Path& addons_dir, const Checked& checked, const FetchContent& fetch,
                     const ReportProgress& report_progress) {
  SyncProgress progress{.files_total = checked.plan.download_files,
                        .bytes_total = checked.plan.download_bytes};
  for (const auto& planned : checked.plan.addons) {
    // `at` throws for an unknown name, so the plan must have been made from this same manifest.
    const auto& addon = checked.manifest.addons.at(planned.name);
    progress.addon = planned.name;
    report_progress(progress);

    const auto fetch_with_progress = [&](const std::string&, const release::FileEntry& entry) {
      auto bytes = fetch(addon.tier, entry.sha256);
      // Only a successful fetch counts. After files declared as 100 and 250 bytes, files_done is 2
      // and bytes_done is 350.
      if (bytes) {
        progress.files_done += 1;
        progress.bytes_done += entry.bytes;
        report_progress(progress);
      }
      return bytes;
    };
    const auto deployed = release::deploy_addon(addons_dir, planned, addon, fetch_with_progress);
    if (!deployed) return fail("{}: {}", planned.name, deployed.error());
  }
  return {};
}

Result<Checked> install_release(LauncherState& launcher, const shell::AppHandle& app,
                                const WowInstall& install, std::optional<Channel> requested) {
  // Nothing is taken over from an earlier check, since the release or the folder may have changed
  // in the meantime.
  QM_ASSIGN(auto found, check_release(launcher, requested));
  // The lock that the caller holds is that of the folder it saw.
  if (found.install.root != install.root) return fail("Game folder changed");
  const auto session_id = launcher.session_id();
  if (!session_id) return fail("Sign in to continue");

  Checked& before = found.checked;
  const os::Path& addons_dir = found.install.addons_dir;
  // The bound fetch function holds only the address of `blobs`, which must therefore live until
  // the deploy is over.
  BlobSource blobs{launcher, *session_id};
  QM_TRY(deploy_plan(addons_dir, before, std::bind_front(&BlobSource::fetch_blob, &blobs),
                     std::bind_front(emit_sync_progress, app)));

  // This moves the manifest out of `before`. From here on only its other fields may be read, and
  // store_install_history takes the release name from `after`.
  QM_ASSIGN(Checked after, plan_installation(std::move(before.manifest), addons_dir, before.tier));
  after.revisions = before.revisions;
  // The add-ons are already in place, so a history that cannot be written is reported and the
  // install still succeeds.
  if (const auto stored = store_install_history(before, after, launcher.data_dir, addons_dir);
      !stored) {
    report("quillmere-launcher: could not store install history: {}", stored.error());
  }
  return after;
}

}  // namespace waypost
