/*
 * Brings the launcher up: it generates the application context, decides whether the window starts
 * hidden, hands its hooks to the shell and runs the application. The `setup` hook creates the
 * shared `LauncherState` and registers it with the app before the tray and the watcher are made. A
 * failure before the application runs is reported and becomes the exit code.
 */
#include "startup.hpp"

#include <algorithm>
#include <utility>

#include "commands/dispatch.hpp"
#include "configuration.hpp"
#include "qm_core/report.hpp"
#include "qm_os/program.hpp"
#include "qm_os/thread.hpp"
#include "qm_shell/app.hpp"
#include "state.hpp"
#include "tray.hpp"
#include "watcher.hpp"

namespace waypost {
namespace {

constexpr std::size_t context_stack_size = 8 * 1024 * 1024;

/// On a thread of its own, so that it does not depend on the main thread's small stack.
Result<shell::AppContext> run_context_generator(const Trust& trust) {
  // This stands until the thread overwrites it, so a thread that ends without a result counts as a
  // failure.
  Result<shell::AppContext> context = fail("its thread ended abnormally");
  auto thread = os::Thread::start([&] { context = generate_context(trust, page_assets()); },
                                  context_stack_size);
  if (!thread) return fail("unable to create thread with 8MiB stack: {}", thread.error());
  // The thread writes to a local of this function by reference, so it must be joined before
  // `context` is read or goes out of scope.
  std::move(*thread).join();
  return explain(std::move(context), "the generated context failed during its creation: {}");
}

/// Not created here: the first file that is saved does that.
Result<os::Path> data_folder(const Surroundings& surroundings) {
  // A folder that was passed in is used as it is, without the identifier appended.
  if (surroundings.data_dir) return *surroundings.data_dir;
  QM_ASSIGN(const auto roaming, os::known_folder(os::KnownFolder::roaming_data));
  return roaming / application_identifier;
}

Result<> setup_app(const shell::AppHandle& app, const Surroundings& surroundings) {
  QM_ASSIGN(auto data_dir, data_folder(surroundings));
  auto credential = surroundings.credentials == CredentialKeeping::memory
                        ? os::Credential::in_memory()
                        : session_credential();
  const auto launcher = std::make_shared<LauncherState>(surroundings.trust, std::move(data_dir),
                                                        std::move(credential));
  app.manage(launcher);

  // A missing tray is reported and setup goes on, while a watcher that cannot be started makes
  // setup fail.
  if (const auto tray = build_tray(app); !tray) {
    report("Waypost tray unavailable, Close will exit: {}", tray.error());
    show_main_window(app);  // Nothing else could reach a launcher that was started hidden.
  }
  return explain(spawn_watcher(app, launcher), "failed to spawn thread: {}");
}

}  // namespace

bool started_hidden(std::span<const std::string> arguments) {
  // With both flags the second count is 1, so the window is shown, in whatever order they came.
  return std::ranges::count(arguments, "--startup") > 0 &&
         std::ranges::count(arguments, "--after-update") == 0;
}

int launcher_main(std::unique_ptr<shell::Host> host, std::vector<std::string> command_line,
                  const Surroundings& surroundings) {
  auto context = run_context_generator(surroundings.trust);
  if (!context) {
    report("{}", context.error());
    return shell::fatal_exit_code;
  }
  // The program's path is skipped, so it is never taken for a flag. The test for emptiness comes
  // first because `subspan(1)` of an empty span is undefined.
  if (!command_line.empty() && started_hidden(std::span{command_line}.subspan(1))) {
    context->window.visible = false;
    context->window.focus = false;
  }

  // The `setup` hook refers to `surroundings` without copying it. That holds because the
  // application is built and run before this function returns.
  shell::AppHooks hooks{
      .on_second_instance = handle_second_instance,
      .on_window_event = handle_window_event,
      .setup = [&](const shell::AppHandle& app) { return setup_app(app, surroundings); },
      .on_command = dispatch_command,
  };
  // The window's settings must be final by now, since the context is moved away here.
  auto app = shell::App::build(std::move(hooks), *std::move(context), std::move(host),
                               std::move(command_line));
  if (!app) {
    report("quillmere-launcher: {}", app.error());
    return 1;
  }
  return app->run();
}

}  // namespace waypost
