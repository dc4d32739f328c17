#pragma once

// Self-update: asking for a release, downloading its installer, and handing over to that.
// Each step blocks, so none of them is for the main thread.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm_core/semver.hpp"
#include "qm_net/http.hpp"
#include "qm_net/url.hpp"
#include "qm_shell/app_handle.hpp"

namespace qm::shell {

/// What an endpoint answers, as a JSON object with these members, unless its status is 204.
/// Nothing in it is believed until the installer's signature has been checked.
struct UpdateOffer {
  Version version;
  std::optional<std::string> notes;
  net::Url url;
  /// The base64 of a ".minisig" file. Its trusted comment has the tab-separated field
  /// "version:{}", so that an old installer cannot be passed off as a new one.
  std::string signature;

  [[nodiscard]] static Result<UpdateOffer> parse(std::string_view description);
};

struct UpdaterOptions {
  /// In place of the configured one.
  std::optional<std::string> endpoint;
  /// For the check, and again for the download, redirects included.
  std::chrono::milliseconds timeout;
  std::function<bool(const Version& running, const UpdateOffer& offer)> accept;
  /// Sent to the endpoint's origin, and never to another.
  std::vector<net::Header> headers;
  /// For the restarted program, after the arguments that this one was given.
  std::vector<std::string> installer_arguments;
};

/// Speaks HTTPS only, trusts the system's certificate store and goes through the system's proxy.
class Updater {
 public:
  [[nodiscard]] static Result<Updater> create(AppHandle app, UpdaterOptions options);

  /// Gives nothing when there is no offer, or none that `accept` takes.
  [[nodiscard]] Result<std::optional<UpdateOffer>> check() const;

  /// Gives the installer's bytes if the configured key signed them as the offered version.
  [[nodiscard]] Result<std::string> download(const UpdateOffer& offer,
                                             net::Progress progress) const;

  /// Checks the bytes again, starts them and has the application exit with code 0. After a failure
  /// the application goes on, and nothing is left on the disk.
  [[nodiscard]] Result<> install(const UpdateOffer& offer, std::string_view installer) const;

 private:
  Updater(AppHandle app, UpdaterOptions options, net::Url endpoint);

  [[nodiscard]] Result<net::Response> fetch(net::Url url, std::size_t body_limit,
                                            net::Progress progress = {}) const;

  AppHandle app_;
  UpdaterOptions options_;
  net::Url endpoint_;
};

}  // namespace qm::shell
