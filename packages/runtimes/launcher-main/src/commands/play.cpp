/*
 * Launches the game only if the stored folder still passes its check, and words a failure for the
 * page.
 */
#include "commands/bodies.hpp"

namespace waypost {

Result<> play_body(LauncherState& launcher) {
  const auto install = current_game_install(launcher);
  if (!install) return fail("The launcher could not find World of Warcraft.");
  return explain(launcher.launch_game(*install), "could not start World of Warcraft: {}");
}

}  // namespace waypost
