/*
 * Joins the Windows parts of the shell into one `Host`. `start` enters COM and opens the event
 * loop, which the later calls rely on. `create_window` then builds the window and the view inside
 * it, and their news goes to the shared `HostEvents`. When the loop ends, the parts are taken down
 * in a fixed order while COM is still entered.
 */
#include "qm_shell/host.hpp"

#include <optional>

#include "hosts/windows/com.hpp"
#include "hosts/windows/desktop.hpp"
#include "hosts/windows/event_loop.hpp"
#include "hosts/windows/main_window.hpp"
#include "hosts/windows/page_view.hpp"
#include "hosts/windows/single_instance.hpp"
#include "hosts/windows/tray_icon.hpp"
#include "qm_os/program.hpp"

namespace qm::shell {
namespace {

class WindowsHost final : public Host {
 public:
  // This covers a host whose `run` was never reached. After a normal run it finds the parts
  // already gone and does nothing.
  ~WindowsHost() override { take_down(); }

  Result<> start(const AppContext& context, HostEvents& events) override {
    context_ = &context;
    events_ = &events;
    apartment_.emplace();
    return explain(loop_.open());
  }

  Result<Instance> claim_instance(std::span<const std::string> command_line) override {
    instance_.emplace([this](std::vector<std::string> later_start, os::Path folder) {
      // Going through `post` makes the event run as a task of the main loop. The lambda copies the
      // command line and the folder, since both end with this call.
      post([=, this] { events_->on_second_instance(later_start, folder); });
    });
    return instance_->claim(context_->identifier, command_line);
  }

  void run() override {
    loop_.run();
    take_down();
  }
  void quit() override { loop_.quit(); }
  void post(Task task) override { loop_.post(std::move(task)); }

  PageChannel page_channel() const override { return PageView::channel(); }

  Result<> create_window(const WindowSettings& settings, Page page) override {
    QM_ASSIGN(const auto local_data, os::known_folder(os::KnownFolder::local_data));
    const auto on_changed = [this] {
      // The window can report changes while it is being created, before there is a view to follow
      // it.
      if (view_) view_->follow_window();
    };
    window_.emplace(settings,
                    MainWindow::Listeners{on_changed, [this] { events_->on_close_requested(); }});
    // The view needs the window's handle, so the window must exist before the view is set up.
    QM_TRY(window_->create());

    view_.emplace(PageView::Setup{.window = window_->handle(),
                                  .page = std::move(page),
                                  .background = settings.background_color,
                                  .data_folder = local_data / context_->identifier},
                  loop_, *events_);
    QM_TRY(view_->open());
    // The window is presented only once the view has opened without error, so a failure returns
    // before this.
    window_->present();
    return {};
  }

  Result<> change_window(WindowAction action) override {
    if (!window_) return fail("there is no window");
    window_->change(action);
    return {};
  }

  void send_to_page(std::string_view text) override {
    if (view_) view_->send(text);
  }

  Result<> create_tray(const Tray& tray) override {
    auto created = tray_.emplace(tray, *events_).create();
    // A tray icon that could not be created is not kept.
    if (!created) tray_.reset();
    return created;
  }

  void pick_folder(const FolderRequest& request, FolderPicked picked) override {
    // The dialog blocks, so the callback has run by the time this returns. Tasks and events may be
    // handled while it is open.
    picked(show_folder_dialog(window_ ? window_->handle() : nullptr, request));
  }

  Result<> open_url(const std::string& url) override { return explain(open_in_handler(url)); }

  void show_fatal_error(std::string_view message) override {
    // An error may come before `start` has set the context, and the box then has an empty title.
    show_error_box(context_ ? context_->package.product_name : "", message);
  }

 private:
  /// The view goes before its window, and the claim last: the next instance needs the view's data.
  void take_down() {
    tray_.reset();
    view_.reset();
    window_.reset();
    instance_.reset();
  }

  const AppContext* context_ = nullptr;
  HostEvents* events_ = nullptr;
  // Members are destroyed in reverse order, so COM is left only after all those declared below are
  // gone.
  std::optional<com::Apartment> apartment_;
  // The view is given a reference to the loop, so the loop stands before it and outlives it.
  EventLoop loop_;
  std::optional<SingleInstance> instance_;
  std::optional<MainWindow> window_;
  std::optional<PageView> view_;
  std::optional<TrayIcon> tray_;
};

}  // namespace

std::unique_ptr<Host> make_desktop_host() { return std::make_unique<WindowsHost>(); }

}  // namespace qm::shell
