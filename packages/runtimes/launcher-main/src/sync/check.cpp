/*
 * Asks the service for a release on behalf of the signed-in account and turns the answer into a
 * plan against the game folder. The steps of check_release run in order, and a failed one ends the
 * check: install, token, account, channel, download, then verification with planning. The account
 * comes before the channel because its beta flag decides which channel may be asked for, and its
 * tier goes into the plan. The history is loaded last, since it is filtered by the digests that
 * planning computes.
 */
#include "sync/check.hpp"

#include "qm_core/text.hpp"
#include "sync/delivery.hpp"
#include "sync/history.hpp"

namespace waypost {
namespace {

Result<Channel> choose_channel(const LauncherState& launcher, const Account& account,
                               std::optional<Channel> requested) {
  // With beta access, a request wins over the stored setting. Without it, a stored beta setting
  // quietly yields stable, while an explicit request for beta fails.
  if (account.beta) return requested ? *requested : launcher.settings_snapshot().channel;
  if (requested == Channel::beta) return fail("Canary access required");
  return Channel::stable;
}

std::optional<std::string> read_revision_header(const net::Response& response,
                                                std::string_view name) {
  const auto revision = response.header(name);
  // A missing or malformed revision becomes nullopt and not an error, so these headers cannot fail
  // a check.
  if (!revision || !is_hex(*revision, 40)) return std::nullopt;
  return std::string{*revision};
}

struct Delivered {
  Delivery delivery;
  Checked::Revisions revisions;
};

ApiResult<Delivered> fetch_delivery(const LauncherState& launcher, std::string_view token,
                                    Channel channel) {
  const auto response = launcher.agent.send({
      .url =
          fmt::format("{}/v1/manifests/releases/{}?split=1", launcher.api_base, to_text(channel)),
      .headers = {net::bearer(token)},
      .body_limit = document_limit,
  });
  if (!response) return fail(ApiError::from_document_transport(response.error()));
  auto delivery = json::parse_as<Delivery>(response->body);
  if (!delivery) return fail(ApiError::unexpected(delivery.error().fmt()));
  // Position carries the meaning here: the add-on's revision first, the guides' second, and
  // Checked::serialize writes them out in that order.
  return Delivered{*std::move(delivery),
                   {read_revision_header(*response, "x-waypost-addon"),
                    read_revision_header(*response, "x-waypost-guides")}};
}

}  // namespace

Result<CheckedInstall> check_release(LauncherState& launcher, std::optional<Channel> requested) {
  const auto install = current_game_install(launcher);
  if (!install) return fail("The launcher could not find World of Warcraft. Choose its folder.");

  const auto token = launcher.access_token();
  if (!token) return fail("Sign in to continue");
  QM_ASSIGN(const auto account, fetch_account(launcher, *token));
  if (!account) return fail("Sign in to continue");

  QM_ASSIGN(const Channel channel, choose_channel(launcher, *account, requested));
  QM_ASSIGN(Delivered delivered, fetch_delivery(launcher, *token, channel));
  QM_ASSIGN(Checked checked,
            verify_delivery(std::move(delivered.delivery), to_text(channel),
                            launcher.release_public_key, install->addons_dir, account->tier));
  // Planning knows nothing of the response headers, so the revisions are added to its result
  // afterwards.
  checked.revisions = std::move(delivered.revisions);
  load_install_history(checked, launcher.data_dir, install->addons_dir);
  return CheckedInstall{std::move(checked), *install};
}

}  // namespace waypost
