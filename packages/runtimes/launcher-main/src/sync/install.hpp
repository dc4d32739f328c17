#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "qm_os/file.hpp"
#include "qm_shell/app_handle.hpp"
#include "state.hpp"
#include "sync/checked.hpp"

namespace waypost {

/// The payload of "sync-progress". Bytes are the sizes that the release declares.
struct SyncProgress {
  std::string addon;
  std::uint64_t files_done = 0;
  std::uint64_t files_total = 0;
  std::uint64_t bytes_done = 0;
  std::uint64_t bytes_total = 0;

  [[nodiscard]] json::Value serialize() const;
};

using FetchContent = std::function<Result<std::string>(release::Tier, const std::string& digest)>;
using ReportProgress = std::function<void(const SyncProgress&)>;

/// Keeps every other install, of this launcher or another, off an AddOns folder until the file is
/// closed. The system closes it however the process ends, so no lock is ever stale.
[[nodiscard]] Result<os::File> lock_install(const os::Path& addons_dir);

/// Deploys the plan in its order, with a report before each add-on and after each fetched file.
/// A failure leaves the earlier add-ons new, and that one and the later ones as they were.
[[nodiscard]] Result<> deploy_plan(const os::Path& addons_dir, const Checked& checked,
                                   const FetchContent& fetch,
                                   const ReportProgress& report_progress);

/// Checks the release, deploys it, and gives the state after that. The caller holds the lock.
[[nodiscard]] Result<Checked> install_release(LauncherState& launcher, const shell::AppHandle& app,
                                              const WowInstall& install,
                                              std::optional<Channel> requested);

}  // namespace waypost
