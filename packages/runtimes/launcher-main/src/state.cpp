/*
 * Builds the launcher's shared state and looks after its settings. Each setter changes the value
 * in memory and writes the file under one lock, so both see the changes in the same order.
 */
#include "state.hpp"

namespace waypost {

// Members are initialized in the order of their declaration: `data_dir` must stay declared before
// `settings_`, whose value is loaded from that folder.
LauncherState::LauncherState(const Trust& trust, os::Path data_folder,
                             std::unique_ptr<os::Credential> credential, Machine& on_machine,
                             Clock& by_clock)
    : api_base{api_base_url(trust)},
      agent{api_agent(trust)},
      release_public_key{trust.release_public_key},
      data_dir{std::move(data_folder)},
      machine{on_machine},
      clock{by_clock},
      settings_{load_settings(data_dir)},
      credential_{std::move(credential)} {}

Settings LauncherState::settings_snapshot() const { return *settings_.lock(); }

Result<Settings> LauncherState::set_wow_root(const os::Path& root) {
  const auto settings = settings_.lock();
  settings->wow_root = root;
  return save(*settings);
}

Result<Settings> LauncherState::set_detected_wow_root(const WowInstall& install) {
  return set_wow_root(install.root);
}

Result<Settings> LauncherState::set_channel(Channel channel) {
  const auto settings = settings_.lock();
  settings->channel = channel;
  return save(*settings);
}

// Call it with the settings lock held. The result is a copy, which stays valid after the lock is
// released.
Result<Settings> LauncherState::save(const Settings& settings) const {
  QM_TRY(explain(save_settings(settings, data_dir), "could not save settings: {}"));
  return settings;
}

}  // namespace waypost
