/*
 * Compares a release with the digests of what is installed and gives each add-on one state:
 * locked, to be changed or up to date. It works on its arguments alone and does not touch the
 * disk. The totals of the plan grow along the way, and the JSON form tags each add-on with its
 * state and adds only the members that belong to it.
 */
#include "qm_release/plan.hpp"

#include <algorithm>
#include <limits>
#include <ranges>
#include <stdexcept>

#include "qm_core/match.hpp"

namespace qm::release {
namespace {

// Matches whole paths only: an entry "sub" does not cover "sub/a.lua".
bool is_preserved(const AddonRelease& addon, const std::string& path) {
  return std::ranges::find(addon.preserve, path) != addon.preserve.end();
}

bool is_removable_file(const AddonRelease& addon, const std::string& path) {
  return !addon.files.contains(path) && !is_preserved(addon, path);
}

AddonState plan_addon(const AddonRelease& addon, const InstalledFiles* installed,
                      Tier account_tier) {
  if (addon.tier > account_tier) return Locked{.installed = installed != nullptr};
  // Null means that there is no folder. A folder that exists but is empty goes on to the
  // comparison, and gets its downloads with `fresh` left false.
  if (!installed) return Change{.download = addon.files, .fresh = true};

  Change change;
  for (const auto& [path, entry] : addon.files) {
    const auto present = installed->find(path);
    // A preserved file stays whatever its digest, but if it is missing, the shipped one is
    // downloaded.
    const bool stays = present != installed->end() &&
                       (present->second == entry.sha256 || is_preserved(addon, path));
    if (!stays) change.download.emplace(path, entry);
  }
  for (const auto& path : std::views::keys(*installed)) {
    if (is_removable_file(addon, path)) change.remove.push_back(path);
  }
  // A single file to remove is enough for a rebuild, even with nothing to download.
  if (change.download.empty() && change.remove.empty()) return UpToDate{};
  return change;
}

void count_downloads(const Change& change, InstallPlan& plan) {
  plan.download_files += change.download.size();
  for (const auto& entry : std::views::values(change.download)) {
    // Asked before adding, because an unsigned sum would wrap round silently. With room for 10
    // more bytes, an entry of 10 is still counted and one of 11 throws.
    if (entry.bytes > std::numeric_limits<std::uint64_t>::max() - plan.download_bytes) {
      throw std::overflow_error{"the sizes of the release's files overflow"};
    }
    plan.download_bytes += entry.bytes;
  }
}

}  // namespace

InstallPlan plan_release(const ReleaseManifest& manifest, const InstalledAddons& installed,
                         Tier account_tier) {
  InstallPlan plan;
  for (const auto& [name, addon] : manifest.addons) {
    const auto found = installed.find(name);
    auto state =
        plan_addon(addon, found == installed.end() ? nullptr : &found->second, account_tier);
    // The downloads are counted before the next line moves `state` away.
    if (const auto* change = std::get_if<Change>(&state)) count_downloads(*change, plan);
    plan.addons.push_back({name, addon.tier, std::move(state)});
  }
  return plan;
}

json::Value AddonPlan::serialize() const {
  json::Object members{{"name", name}, {"tier", tier}};
  match(
      state, [&](UpToDate) { members.emplace_back("state", "upToDate"); },
      [&](const Change& change) {
        members.emplace_back("state", "change");
        members.emplace_back("download", change.download);
        members.emplace_back("remove", change.remove);
        members.emplace_back("fresh", change.fresh);
      },
      [&](Locked locked) {
        members.emplace_back("state", "locked");
        members.emplace_back("installed", locked.installed);
      });
  return members;
}

json::Value InstallPlan::serialize() const {
  return json::Object{
      {"addons", addons}, {"downloadBytes", download_bytes}, {"downloadFiles", download_files}};
}

}  // namespace qm::release
