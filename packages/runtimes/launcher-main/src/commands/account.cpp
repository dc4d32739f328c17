/*
 * Signs the player in or out; a sign-in stores its new tokens before it reads the account that it
 * answers with.
 */
#include "commands/bodies.hpp"
#include "signin/signin.hpp"

namespace waypost {

Result<std::optional<Account>> sign_in_body(const shell::AppHandle& app, LauncherState& launcher) {
  QM_ASSIGN(auto tokens, sign_in_interactive(launcher, app));
  QM_TRY(launcher.store_sign_in(std::move(tokens)));
  return explain(launcher.account());
}

Result<> sign_out_body(LauncherState& launcher) { return launcher.sign_out(); }

}  // namespace waypost
