/*
 * Finds a launcher update for a channel and, when the page names the version on offer, downloads
 * and installs it. Each refusal comes before the step that it guards: the channel and sign-in
 * before the request, the address before the download, and the game and settings again before the
 * install. `DesktopProgress` thins out the progress events in between.
 */
#include "commands/update_launcher.hpp"

#include <tuple>

#include "startup.hpp"
#include "sync/local_mode.hpp"

namespace waypost {
namespace {

using namespace std::chrono_literals;
using State = DesktopUpdate::State;

constexpr auto channel_changed = "Channel changed. Check for updates again.";

/// Where the descriptions are, and the only place that an installer may come from.
std::string update_origin(const LauncherState& launcher) {
  // The closing slash matters to the prefix test in `is_in_update_origin`: without it, a sibling
  // such as `updates-old/` would match too.
  return launcher.api_base + "/v1/launcher/updates/";
}

std::optional<std::string> update_endpoint(const LauncherState& launcher, Channel channel) {
  const auto address = update_origin(launcher) + "latest.json?";
  switch (channel) {
    // Only stable tells the service which version is installed.
    case Channel::stable: return address + net::encode_form({{"installed", program_version}});
    case Channel::beta: return address + "channel=canary";
    case Channel::local: return std::nullopt;
  }
  std::unreachable();
}

/// Both sides are in normal form, so no spelling of an address leads out of the origin.
bool is_in_update_origin(const LauncherState& launcher, const net::Url& url) {
  const auto origin = net::Url::parse(update_origin(launcher));
  return origin && url.text().starts_with(origin->text());
}

bool local_marker_present(const std::optional<WowInstall>& install) {
  return install && local_mode_active(install->addons_dir);
}

/// A download takes time, in which the player may have moved on.
Result<> check_may_install(const LauncherState& launcher, Channel stored_at_start) {
  if (launcher.game_running()) return fail("Close WoW before updating Waypost");
  // Compares with the channel stored when the call began, so a switch made during the download
  // stops the install.
  if (launcher.settings_snapshot().channel != stored_at_start) return fail(channel_changed);
  if (local_marker_present(current_game_install(launcher))) return fail(channel_changed);
  return {};
}

net::Progress progress_events(const shell::AppHandle& app) {
  // The counter lives inside the callback, so each download starts from zero. A failed emit is
  // ignored, as losing a progress event should not stop the download.
  return [app, progress = DesktopProgress{}](std::size_t chunk, auto total) mutable {
    if (const auto payload = progress.add(chunk, total)) {
      std::ignore = app.emit("desktop-progress", *payload);
    }
  };
}

}  // namespace

json::Value DesktopUpdate::serialize() const {
  json::Object members{{"state", state}};
  if (state == State::available) members.emplace_back("version", version);
  return members;
}

Result<DesktopUpdate> update_launcher(const shell::AppHandle& app, LauncherState& launcher,
                                      Channel channel, const std::optional<std::string>& install) {
  shell::UpdaterOptions options{.endpoint = update_endpoint(launcher, channel),
                                .timeout = install ? 90s : 15s,
                                .accept = accept_update_version};
  // Local has no endpoint, so it ends here before anything is sent.
  if (!options.endpoint) return DesktopUpdate{State::disabled};

  const Channel stored = launcher.settings_snapshot().channel;
  if (channel == Channel::beta) {
    // Beta must also be the stored channel, so a page that still shows an earlier choice cannot
    // ask for it.
    if (stored != Channel::beta) return fail(channel_changed);
    const auto token = launcher.access_token();
    if (!token) return fail("Sign in to check Canary updates");
    options.headers.push_back(net::bearer(*token));
  }
  // The player has just pressed Update, and expects to see the window again.
  if (started_hidden(app.arguments())) options.installer_arguments.emplace_back("--after-update");

  QM_ASSIGN(const auto updater, shell::Updater::create(app, std::move(options)));
  QM_ASSIGN(const auto offer, updater.check());
  if (!offer) return DesktopUpdate{State::current};
  if (!is_in_update_origin(launcher, offer->url)) return fail("Unexpected update origin");

  const DesktopUpdate available{State::available, offer->version.fmt()};
  // With no version given this is only a check. If the page names 1.4.0 and the offer is now
  // 1.4.1, it gets 1.4.1 back and nothing is downloaded.
  if (install != available.version) return available;

  QM_ASSIGN(const auto installer, updater.download(*offer, progress_events(app)));
  QM_TRY(check_may_install(launcher, stored));
  QM_TRY(updater.install(*offer, installer));
  return available;
}

bool accept_update_version(const Version& running, const shell::UpdateOffer& offer) {
  // The same version is refused. With 1.4.0 running, 1.4.1 passes whatever its notes say, while
  // 1.3.2 needs the notes "Restore 1.4.0 to 1.3.2".
  if (offer.version >= running) return offer.version != running;
  return offer.notes == fmt::format("Restore {} to {}", running, offer.version);
}

std::optional<json::Value> DesktopProgress::add(std::size_t chunk,
                                                std::optional<std::uint64_t> total) {
  constexpr std::uint64_t step = 256 * 1024;
  downloaded_ += chunk;
  // The threshold starts at 0, so the first chunk is reported. With 16 KiB chunks the next report
  // comes at 272 KiB, as each threshold counts from the last reported size. An unknown total
  // equals no count, so the end then gets no report of its own.
  if (downloaded_ < threshold_ && downloaded_ != total) return std::nullopt;
  threshold_ = downloaded_ + step;
  return json::Value(json::Array{downloaded_, total});
}

}  // namespace waypost
