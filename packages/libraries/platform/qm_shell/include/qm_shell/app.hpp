#pragma once

// An application is its hooks, its context and a host to run on.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "qm_shell/app_handle.hpp"
#include "qm_shell/command.hpp"
#include "qm_shell/host.hpp"

namespace qm::shell {

/// The exit code after a failure that leaves the program nothing to run with.
inline constexpr int fatal_exit_code = 101;

struct WindowEvent {
  enum class Kind { close_requested };

  Kind kind = Kind::close_requested;
  /// Unless a handler sets this, the window closes and the application ends with code 0.
  bool prevent_close = false;
};

/// What the application does when something happens. Each runs on the main thread.
struct AppHooks {
  /// Makes the application a single instance. It is told of each later start, with that start's
  /// whole argument list, the program's path first.
  std::function<void(const AppHandle&, std::span<const std::string> arguments,
                     const os::Path& working_folder)>
      on_second_instance;
  std::function<void(const Window&, WindowEvent&)> on_window_event;
  /// Runs once, after the window is created and before the page's first call is heard.
  std::function<Result<>(const AppHandle&)> setup;
  CommandHandler on_command;
};

class App {
 public:
  /// The calling thread becomes the main thread. `command_line` begins with the program's path.
  /// If another instance runs, it is handed the command line here, and `run` returns 0 at once.
  [[nodiscard]] static Result<App> build(AppHooks hooks, AppContext context,
                                         std::unique_ptr<Host> host,
                                         std::vector<std::string> command_line);

  [[nodiscard]] AppHandle handle() const { return AppHandle{runtime_}; }

  /// Creates the window, runs the setup hook and then the event loop, and gives the exit code.
  /// Other threads may still be running then, so the caller ends with `os::exit_process`.
  [[nodiscard]] int run();

 private:
  explicit App(std::shared_ptr<Runtime> runtime) : runtime_{std::move(runtime)} {}

  std::shared_ptr<Runtime> runtime_;
};

}  // namespace qm::shell
