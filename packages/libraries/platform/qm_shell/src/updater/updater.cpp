/*
 * Checks for an update, downloads its installer and starts it. Requests go through `fetch`, which
 * follows redirects itself so that each hop is held to HTTPS and gets the proxy for its own host.
 * `download` and `install` both verify the installer, so `install` does not depend on what
 * happened to the bytes in between.
 */
#include "qm_shell/updater.hpp"

#include "qm_core/clock.hpp"
#include "updater/hand_over.hpp"
#include "updater/system_proxy.hpp"
#include "updater/verify.hpp"

namespace qm::shell {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t description_limit = 1024 * 1024;
constexpr std::size_t installer_limit = 256 * 1024 * 1024;
constexpr int redirect_limit = 10;
constexpr std::uint16_t no_content = 204;

/// Each address gets its own, since the system's proxy depends on the host.
net::Agent agent_for(const net::Url& url, const AppContext& context, SteadyTime deadline) {
  // Rounding up keeps a last fraction of a millisecond from becoming zero. Once the deadline has
  // passed the result is zero or negative, and the `max` below raises it to 1 ms.
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::system().steady_now());
  return net::Agent{{
      .timeout = std::max(left, 1ms),  // Zero would mean no limit.
      .user_agent = fmt::format("{}/{}", context.package.name, context.package.version),
      .roots = net::Roots::system,
      .extra_root = context.updater.extra_root,
      .proxy = system_proxy(url),
  }};
}

}  // namespace

Updater::Updater(AppHandle app, UpdaterOptions options, net::Url endpoint)
    : app_{std::move(app)}, options_{std::move(options)}, endpoint_{std::move(endpoint)} {}

Result<Updater> Updater::create(AppHandle app, UpdaterOptions options) {
  const auto& configured = app.context().updater.endpoints;
  // An endpoint in the options wins over the configured ones, of which only the first is used.
  auto endpoint =
      net::Url::parse(options.endpoint.value_or(configured.empty() ? "" : configured.front()));
  if (!endpoint) return fail("The update endpoint is no web address.");
  return Updater{std::move(app), std::move(options), *std::move(endpoint)};
}

Result<std::optional<UpdateOffer>> Updater::check() const {
  QM_ASSIGN(const auto running, Version::parse(app_.context().package.version));
  QM_ASSIGN(const auto answer,
            explain(fetch(endpoint_, description_limit), "Could not check for updates: {}"));
  // This answer carries no description, so it has to be caught before the parse.
  if (answer.status == no_content) return std::nullopt;
  QM_ASSIGN(auto offer, UpdateOffer::parse(answer.body));
  // Whether the offer is newer is not compared here: `accept` decides, given the running version.
  if (!options_.accept(running, offer)) return std::nullopt;
  return offer;
}

Result<std::string> Updater::download(const UpdateOffer& offer, net::Progress progress) const {
  QM_ASSIGN(auto answer, explain(fetch(offer.url, installer_limit, std::move(progress)),
                                 "Could not download the update: {}"));
  QM_TRY(verify_installer(app_.context().updater, offer, answer.body));
  return std::move(answer.body);
}

Result<> Updater::install(const UpdateOffer& offer, std::string_view installer) const {
  QM_TRY(verify_installer(app_.context().updater, offer, installer));

  auto arguments = options_.installer_arguments;
  // The app's own arguments go in front of those meant for the installer.
  arguments.insert(arguments.begin(), app_.arguments().begin(), app_.arguments().end());
  // The window and the tray go only once the installer runs, so a failure still has them.
  const auto& context = app_.context();
  QM_TRY(explain(
      start_installer(context.package.name, installer, context.updater.install_mode, arguments),
      "Could not start the installer: {}"));
  app_.exit(0);
  return {};
}

Result<net::Response> Updater::fetch(net::Url url, std::size_t body_limit,
                                     net::Progress progress) const {
  // One deadline covers the whole chain of redirects: with a timeout of 30 s, a first hop that
  // takes 20 s leaves 10 s for the rest.
  const auto deadline = Clock::system().steady_now() + options_.timeout;
  // The first request and ten redirects make eleven requests at most.
  for (int redirects = 0; redirects <= redirect_limit; ++redirects) {
    if (!url.is_https()) return fail("{} is not a secure address", url.origin());
    // `progress` is copied, not moved, because a later hop needs it again.
    net::Request request{.url = url.text(), .body_limit = body_limit, .progress = progress};
    // The request is new on each hop, so the configured headers stay away from other origins, such
    // as a download host that the endpoint redirects to.
    if (url.origin() == endpoint_.origin()) request.headers = options_.headers;

    QM_ASSIGN(auto answer, agent_for(url, app_.context(), deadline).send(request));
    if (answer.is_success()) return answer;
    // A relative Location is resolved against the URL just asked. Without a usable one, the
    // answer's status becomes the error.
    auto next = answer.header("Location").and_then([&](auto place) { return url.join(place); });
    if (!next) return fail("HTTP status {}", answer.status);
    url = *std::move(next);
  }
  return fail("too many redirects");
}

}  // namespace qm::shell
