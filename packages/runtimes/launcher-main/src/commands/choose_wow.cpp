/*
 * Lets the player pick the game folder, and stores it only once `check_game_folder` has accepted
 * it.
 */
#include "commands/bodies.hpp"
#include "qm_os/file_url.hpp"

namespace waypost {

Result<std::optional<WowInstall>> choose_wow_body(const shell::AppHandle& app,
                                                  LauncherState& launcher) {
  shell::FolderRequest request{.title = "Choose World of Warcraft or its _forever_ folder"};
  if (const auto known = find_game_install(launcher.settings_snapshot().wow_root))
    request.start = known->root;

  auto folder = app.pick_folder(std::move(request));
  if (!folder) return std::nullopt;
  // The conversion can leave `folder` empty, so the next test means a bad URL, while the one above
  // means a cancelled dialog.
  if (os::is_file_url(folder->text())) folder = os::path_from_file_url(folder->text());
  if (!folder) return fail("URL is not a valid path");

  auto install = check_game_folder(*folder);
  if (!install) {
    return fail(
        "Choose the _forever_ folder with the game client, the Forever product file and "
        "Interface/AddOns. Retail and Classic are unsupported.");
  }
  // Stores the `_forever_` folder itself, even when the player picked its parent.
  QM_TRY(launcher.set_wow_root(install->root));
  return install;
}

}  // namespace waypost
