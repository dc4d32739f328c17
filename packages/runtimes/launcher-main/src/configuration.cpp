/*
 * Builds the fixed description from which the shell starts the app: package, window, page policy,
 * permissions and updater. The helpers each fill one part from constants or from `Trust`, and
 * `generate_context` joins them after checking the two that can fail, the version and the
 * permissions.
 */
#include "configuration.hpp"

#include <utility>

#include "api.hpp"
#include "qm_core/semver.hpp"

namespace waypost {
namespace {

shell::PackageInfo package_info() {
  return {
      .product_name = std::string{product_name},
      .version = std::string{program_version},
      .description =
          "Quillmere's desktop launcher: Discord sign-in, verified addon installs and updates, "
          "Pro gating, and Play",
      .name = "quillmere_launcher",
  };
}

/// The page is laid out for 25:16, and draws its own drag strip and window buttons.
shell::WindowSettings window_settings() {
  // The label must be the one that `capability` lists, or the permissions would not apply to this
  // window.
  return {
      .label = std::string{main_window},
      .url = "index.html",
      .title = std::string{product_name},
      .width = 1000,
      .height = 640,
      .center = true,
      .resizable = false,
      .decorations = false,
      .background_color = {0x08, 0x0B, 0x12},
  };
}

/// The account's picture is the one thing that the page may load from outside.
std::string content_security_policy() {
  // With no `unsafe-inline`, inline scripts and styles are blocked, so the page must keep both in
  // its own files. The `ipc:` sources let it call the launcher's commands.
  return fmt::format(
      "default-src 'self'; img-src 'self' data: https://{}; font-src 'self'; style-src 'self'; "
      "script-src 'self'; connect-src 'self' ipc: http://ipc.localhost",
      avatar_host);
}

// The window has no system frame, so the page's own buttons and drag strip need these minimize,
// close and dragging permissions.
shell::Capability capability() {
  return {
      .identifier = "main",
      .windows = {std::string{main_window}},
      .permissions = {"core:default", "core:window:allow-minimize", "core:window:allow-close",
                      "core:window:allow-start-dragging"},
  };
}

shell::UpdaterSettings updater_settings(const Trust& trust) {
  return {
      .endpoints = {api_base_url(trust) + "/v1/launcher/updates/latest.json"},
      .pubkey = trust.update_public_key,
      .require_signed_version = true,
      .install_mode = shell::InstallMode::quiet,
      .extra_root = trust.extra_root,
  };
}

}  // namespace

Result<shell::AppContext> generate_context(const Trust& trust, shell::Assets assets) {
  // Only the check matters and the parsed value is dropped: a malformed version constant fails
  // here, before a context exists.
  QM_TRY(Version::parse(program_version));
  QM_ASSIGN(auto access, shell::AccessTable::resolve(capability()));
  return shell::AppContext{
      .identifier = std::string{application_identifier},
      .package = package_info(),
      .window = window_settings(),
      .content_security_policy = content_security_policy(),
      .assets = assets,
      .access = std::move(access),
      .updater = updater_settings(trust),
  };
}

}  // namespace waypost
