#include "qm_shell/app.hpp"

#include <utility>

#include "runtime.hpp"

namespace qm::shell {

Result<App> App::build(AppHooks hooks, AppContext context, std::unique_ptr<Host> host,
                       std::vector<std::string> command_line) {
  auto runtime = std::make_shared<Runtime>(std::move(hooks), std::move(context), std::move(host),
                                           std::move(command_line));
  QM_TRY(runtime->start());
  return App{std::move(runtime)};
}

int App::run() { return runtime_->run(); }

}  // namespace qm::shell
