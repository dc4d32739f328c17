/*
 * Compares a release manifest with the add-on folders on the disk. The files of each add-on that
 * the manifest names are listed, then hashed on several threads, and the resulting map of relative
 * path to SHA-256 feeds both the planner and the per-add-on digests. Listing and hashing are
 * separate passes over one flat list, so the threads can share the work while the calling thread
 * alone fills the map. Folders that the manifest does not name are left out.
 */
#include "sync/checked.hpp"

#include <algorithm>
#include <atomic>
#include <future>
#include <ranges>
#include <span>
#include <thread>
#include <vector>

#include "qm_crypto/digest.hpp"
#include "qm_release/listing.hpp"
#include "qm_release/paths.hpp"

namespace waypost {
namespace {

using release::Deployed;
using release::InstalledAddons;

/// More would only queue at the disk.
constexpr unsigned max_hashing_threads = 8;

// One file on its way through the scan; `entry` is filled in by hash_in_parallel. `addon` points
// into the InstalledAddons map, which must outlive the list and keep its entries in place as
// others are added.
struct ScannedFile {
  release::InstalledFiles* addon;
  release::ListedFile listed;
  os::Io<release::FileEntry> entry;
};

/// Gives each add-on that has a folder its entry in `installed`, and adds its files to `files`.
Deployed<> list_installed_files(const os::Path& addons_dir, const release::AddonReleases& addons,
                                InstalledAddons& installed, std::vector<ScannedFile>& files) {
  for (const auto& name : std::views::keys(addons)) {
    QM_ASSIGN(const os::Path folder, release::join_addon_name(addons_dir, name));
    // An add-on without a folder gets no entry, while a folder without listed files gets an empty
    // one, so the two stay distinct for the planner.
    if (!os::is_directory(folder)) continue;
    QM_ASSIGN(auto listing, release::about(folder, release::list_release_files(folder)));
    auto& addon = installed[name];
    for (auto& file : listing) files.push_back({&addon, std::move(file)});
  }
  return {};
}

// Each thread claims the next index from a shared counter, so no two write the same element and
// one large file holds up only its own thread. With 3 files and 2 threads, indexes 0 to 2 are
// handed out once each, and the threads stop on 3 and 4.
void hash_in_parallel(std::span<ScannedFile> files) {
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    for (std::size_t i = next++; i < files.size(); i = next++) {
      files[i].entry = release::describe_file(files[i].listed.path);
    }
  };
  // The standard lets hardware_concurrency return 0 for an unknown count. The clamp makes that 1,
  // and makes 32 into 8.
  std::vector<std::future<void>> workers(
      std::clamp(std::thread::hardware_concurrency(), 1U, max_hashing_threads));
  // Where no thread can be had, the work is deferred to `get`.
  for (auto& worker : workers)
    worker = std::async(std::launch::async | std::launch::deferred, work);
  // The workers use `next` and `work` by reference, so all of them must finish before this
  // function returns.
  for (auto& worker : workers) worker.get();
}

Deployed<InstalledAddons> scan_installed_addons(const os::Path& addons_dir,
                                                const release::AddonReleases& addons) {
  InstalledAddons installed;
  std::vector<ScannedFile> files;
  const auto listed = list_installed_files(addons_dir, addons, installed, files);

  hash_in_parallel(files);
  // Goes in listing order, whichever thread finished first, so the failure that is reported does
  // not depend on timing.
  for (auto& [addon, file, entry] : files) {
    QM_ASSIGN(auto described, release::about(file.path, std::move(entry)));
    (*addon)[std::move(file.relative)] = std::move(described.sha256);
  }
  QM_TRY(listed);  // Only now: the files before a failed listing come first.
  return installed;
}

// Digests the JSON text of each path-to-hash map, so a renamed, added or removed file changes the
// result as an edited one does. The install history stores these digests, so writing the map
// differently would make old records stop matching.
std::map<std::string, std::string> addon_digests(const InstalledAddons& installed) {
  std::map<std::string, std::string> digests;
  for (const auto& [name, files] : installed)
    digests[name] = crypto::sha256_hex(json::write(files).value());
  return digests;
}

}  // namespace

json::Value Checked::serialize() const {
  return json::Object{
      {"revisions", json::Array(revisions.begin(), revisions.end())},
      {"release", manifest.release},
      {"channel", manifest.channel},
      {"tier", tier},
      {"plan", plan},
  };
}

Result<Checked> plan_installation(release::ReleaseManifest manifest, const os::Path& addons_dir,
                                  release::Tier tier) {
  QM_ASSIGN(const auto installed, scan_installed_addons(addons_dir, manifest.addons));
  // Braced initializers run in the order written: plan_release reads the manifest before the next
  // line moves it away.
  return Checked{.tier = tier,
                 .plan = release::plan_release(manifest, installed, tier),
                 .manifest = std::move(manifest),
                 .digests = addon_digests(installed)};
}

}  // namespace waypost
