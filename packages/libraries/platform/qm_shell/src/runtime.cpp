// The application's life, its window and its tray. The page's calls are in runtime_calls.cpp.

#include "runtime.hpp"

#include <future>
#include <utility>

#include "qm_core/report.hpp"

namespace qm::shell {

// Members are initialised in the order of their declaration, not of this list. `host` can still be
// asked for its page channel here because `host_`, declared last, is the one that takes it away.
Runtime::Runtime(AppHooks hooks, AppContext context, std::unique_ptr<Host> host,
                 std::vector<std::string> command_line)
    : hooks_{std::move(hooks)},
      context_{std::move(context)},
      command_line_{std::move(command_line)},
      script_{injected_script(host->page_channel().transport)},
      site_{host->page_channel().origin, context_.assets, context_.content_security_policy,
            script_},
      host_{std::move(host)} {}

// The instance is claimed only if there is a hook to tell about a second one. Without that hook
// `instance_` stays `first`, and every start runs in full.
Result<> Runtime::start() {
  QM_TRY(host_->start(context_, *this));
  if (hooks_.on_second_instance) {
    QM_ASSIGN(instance_, host_->claim_instance(command_line_));
  }
  return {};
}

int Runtime::run() {
  if (instance_ == Instance::handed_over) return 0;

  // A failed set-up does not return early: `on_view_failed` posts the quit, and the loop below
  // picks it up and ends.
  if (const auto ready = set_up(); !ready) on_view_failed(ready.error());
  host_->run();

  // Only now, so that no dead window or tray icon stays behind the message.
  if (fatal_error_) host_->show_fatal_error(*fatal_error_);
  return exit_code_.lock()->value_or(0);
}

Result<> Runtime::set_up() {
  QM_TRY(host_->create_window(context_.window, {site_.address_of(context_.window.url), script_}));
  return hooks_.setup ? hooks_.setup(handle()) : Result<>{};
}

// Once an exit is under way a failure is ignored, so the first message and the code already chosen
// both stay.
void Runtime::on_view_failed(std::string_view reason) {
  if (is_exiting()) return;
  fatal_error_ = fmt::format("Failed to setup app: {}", reason);
  report("{}", *fatal_error_);
  exit(fatal_exit_code);
}

// The first code wins: after exit(1), a call of exit(0) leaves 1 in place and merely posts another
// quit. The lock is released before the post.
void Runtime::exit(int code) {
  if (const auto exit_code = exit_code_.lock(); !*exit_code) *exit_code = code;
  host_->post([this] { host_->quit(); });
}

// On the main thread the work runs at once, since waiting there would block the loop that has to
// run the task. Other threads wait for the outcome, which is why callers may capture their locals
// by reference. An exception from the work reaches the caller through the future.
Result<> Runtime::on_main_thread(const std::function<Result<>()>& work) {
  if (std::this_thread::get_id() == main_thread_) return work();

  // A packaged task can only be moved; sharing it lets the posted function be copied.
  const auto task = std::make_shared<std::packaged_task<Result<>()>>(work);
  auto outcome = task->get_future();
  host_->post([task] { (*task)(); });
  return outcome.get();
}

AssetResponse Runtime::on_asset_request(std::string_view address) { return site_.serve(address); }

bool Runtime::may_navigate(std::string_view address) { return site_.contains(address); }

Result<> Runtime::change_window(WindowAction action) {
  return on_main_thread([&] { return host_->change_window(action); });
}

// The hook may set `prevent_close` on the event to keep the application running. Without a hook,
// closing the window exits with 0.
void Runtime::on_close_requested() {
  WindowEvent event{WindowEvent::Kind::close_requested};
  if (hooks_.on_window_event)
    hooks_.on_window_event(*handle().window(context_.window.label), event);
  if (!event.prevent_close) exit(0);
}

void Runtime::on_second_instance(std::span<const std::string> command_line,
                                 const os::Path& working_folder) {
  hooks_.on_second_instance(handle(), command_line, working_folder);
}

// Blocks the calling thread until the host has reported a choice. The promise is shared because
// the callback may run after the posted function has returned.
std::optional<os::Path> Runtime::pick_folder(FolderRequest request) {
  const auto choice = std::make_shared<std::promise<std::optional<os::Path>>>();
  auto chosen = choice->get_future();
  host_->post([this, choice, request = std::move(request)] {
    host_->pick_folder(request, [choice](auto folder) { choice->set_value(std::move(folder)); });
  });
  return chosen.get();
}

Result<> Runtime::create_tray(const Tray& tray, TrayHandlers handlers) {
  return on_main_thread([&]() -> Result<> {
    if (tray_id_.lock()->has_value()) return fail("the application has a tray icon already");
    // Four bytes for each pixel: an image of 16 by 16 needs exactly 1024.
    if (std::ssize(tray.image.rgba) != 4 * tray.image.width * tray.image.height) {
      return fail("the tray icon does not have {} by {} pixels", tray.image.width,
                  tray.image.height);
    }
    QM_TRY(host_->create_tray(tray));
    // Stored only after the host has succeeded, so a failed attempt leaves no id behind and can be
    // repeated.
    tray_handlers_ = std::move(handlers);
    *tray_id_.lock() = tray.id;
    return {};
  });
}

void Runtime::on_tray_event(const TrayEvent& event) {
  if (tray_handlers_.on_icon_event) tray_handlers_.on_icon_event(handle(), event);
}

void Runtime::on_tray_menu_event(std::string_view item_id) {
  if (tray_handlers_.on_menu_event) tray_handlers_.on_menu_event(handle(), item_id);
}

}  // namespace qm::shell
