#pragma once

#include <memory>

#include "hosts/windows/event_loop.hpp"
#include "hosts/windows/webview2/interfaces.hpp"
#include "qm_shell/host.hpp"

namespace qm::shell {

/// The page in WebView2, filling a window.
///
/// It comes up in steps, each begun when the one before has finished: the environment, the
/// controller, the injected script, and the navigation. When the runtime's browser process dies, as
/// it may while the program sits in the tray for days, the steps begin again.
class PageView {
 public:
  struct Setup {
    HWND window;
    Page page;
    Color background;
    os::Path data_folder;
  };

  [[nodiscard]] static PageChannel channel();

  PageView(Setup setup, EventLoop& loop, HostEvents& events)
      : setup_{std::move(setup)}, loop_{loop}, events_{events} {}
  PageView(const PageView&) = delete;
  ~PageView() { close(); }

  /// Begins the first step. A failure of a later one goes to `HostEvents::on_view_failed`.
  [[nodiscard]] Result<> open();

  /// The view learns nothing of its window by itself, not even that it is hidden.
  void follow_window();

  void send(std::string_view text);

 private:
  /// What one round of the steps has made. Callbacks of an earlier round find theirs gone.
  struct Round {
    com::Ptr<webview2::Environment> environment;
    com::Ptr<webview2::Controller> controller;
    com::Ptr<webview2::View> view;
  };

  template <class Product>
  [[nodiscard]] auto then(com::Outcome<> (PageView::*next_step)(Product));
  /// Runs `task` outside the runtime's callbacks, unless the round is over by then.
  void later(Host::Task task);

  com::Outcome<> on_environment(webview2::Object* environment);
  com::Outcome<> on_controller(webview2::Object* controller);
  com::Outcome<> on_script_added(const wchar_t* script_id);
  void on_step_failed(com::Error error);
  void reopen();
  void close();

  com::Outcome<> listen(webview2::View& view);
  com::Outcome<> guard_navigation(webview2::NavigationStarting& event);
  com::Outcome<> pass_message(webview2::WebMessageReceived& event);
  com::Outcome<> serve(webview2::WebResourceRequested& event);
  com::Outcome<> recover(webview2::ProcessFailed& event);

  Setup setup_;
  EventLoop& loop_;
  HostEvents& events_;
  std::shared_ptr<Round> round_;
  bool retried_ = false;
};

}  // namespace qm::shell
