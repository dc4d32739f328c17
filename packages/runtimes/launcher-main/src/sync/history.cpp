/*
 * Remembers for each add-on which release was installed, when, and what it replaced. Loading drops
 * the records whose digest no longer matches the disk, and storing builds a fresh map from the
 * states before and after an install. Digests on both sides come from plan_installation, which is
 * what makes them comparable. The stored map holds only what that one install could confirm, so an
 * add-on left out of it loses its old record.
 */
#include "sync/history.hpp"

#include <algorithm>

#include "json_file.hpp"
#include "qm_core/clock.hpp"
#include "qm_crypto/digest.hpp"

namespace waypost {
namespace {

template <class State>
bool has_state(const release::InstallPlan& plan, const std::string& name) {
  // A name that the plan does not list has no state, so the answer is false for whichever State is
  // asked about.
  const auto addon = std::ranges::find(plan.addons, name, &release::AddonPlan::name);
  return addon != plan.addons.end() && std::holds_alternative<State>(addon->state);
}

// Installing the same release again keeps the older predecessor. With a record of release B that
// replaced A, installing B gives A and installing C gives B. Without a record the predecessor is
// unknown.
std::optional<std::string> previous_release(const Installation* old, const std::string& release) {
  if (!old) return std::nullopt;
  return old->release == release ? old->previous : old->release;
}

}  // namespace

json::Read<Installation> Installation::deserialize(const json::Value& value) {
  return json::read_object(value, "Installation", json::required("release", &Installation::release),
                           json::nullable("previous", &Installation::previous),
                           json::required("installedAt", &Installation::installed_at),
                           json::required("digest", &Installation::digest));
}

json::Value Installation::serialize() const {
  return json::Object{{"release", release},
                      {"previous", previous},
                      {"installedAt", installed_at},
                      {"digest", digest}};
}

os::Path install_history_path(const os::Path& data_dir, const os::Path& addons_dir) {
  // Hashing turns a path of any length, separators included, into a file name of fixed length.
  return data_dir / fmt::format("installs-{}.json", crypto::sha256_hex(addons_dir.text()));
}

void load_install_history(Checked& checked, const os::Path& data_dir, const os::Path& addons_dir) {
  checked.history =
      load_json_or_default<InstallHistory>(install_history_path(data_dir, addons_dir));
  // An add-on that was edited or removed since its install loses its record here, in memory only;
  // the file keeps it until the next store.
  std::erase_if(checked.history, [&](const auto& record) {
    const auto installed = checked.digests.find(record.first);
    return installed == checked.digests.end() || installed->second != record.second.digest;
  });
}

os::Io<> store_install_history(const Checked& before, const Checked& after,
                               const os::Path& data_dir, const os::Path& addons_dir) {
  const auto now = unix_seconds(Clock::system().now());
  const auto& release = after.manifest.release;

  InstallHistory history;
  for (const auto& [name, digest] : after.digests) {
    // An add-on that still differs from the release after the install gets no record, not even its
    // old one.
    if (!has_state<release::UpToDate>(after.plan, name)) continue;
    const auto found = before.history.find(name);
    const Installation* old = found == before.history.end() ? nullptr : &found->second;

    // Planned as a change before and up to date now: this install put it there, so the record gets
    // the current time.
    if (has_state<release::Change>(before.plan, name)) {
      history[name] = {release, previous_release(old, release), now, digest};
    } else if (old && old->digest == digest) {
      // An untouched add-on keeps its old time and predecessor. If no record matches its files,
      // none is made up.
      history[name] = *old;
    }
  }
  return store_json(install_history_path(data_dir, addons_dir), history, json::Layout::compact);
}

}  // namespace waypost
