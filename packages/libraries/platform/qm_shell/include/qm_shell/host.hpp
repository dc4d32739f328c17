#pragma once

// What the shell needs of a window system. A host only moves bytes and windows: who may call what,
// which addresses load and what closing means are all decided behind `HostEvents`.
//
// The page and the shell exchange JSON texts, which a host carries without reading them:
//
//     from the page   {"id":1,"cmd":"status","args":{}}
//     to the page     {"id":1,"ok":...}   {"id":1,"error":"..."}   {"event":"...","payload":...}

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "qm_shell/app_handle.hpp"

namespace qm::shell {

/// What a host tells the shell, and asks of it, always on the main thread. None of these waits.
class HostEvents {
 public:
  /// For each request of the view to the page's origin. `address` is the whole URL.
  [[nodiscard]] virtual AssetResponse on_asset_request(std::string_view address) = 0;
  /// For each navigation of the view or of a frame. The view never opens another window.
  [[nodiscard]] virtual bool may_navigate(std::string_view address) = 0;
  /// `source` is the address of the document that sent the text.
  virtual void on_page_message(std::string_view source, std::string_view text) = 0;
  /// Whether a call from the page still awaits its answer.
  [[nodiscard]] virtual bool has_open_calls() = 0;

  /// The user asked the system to close the window. The host leaves the window as it is.
  virtual void on_close_requested() = 0;
  virtual void on_tray_event(const TrayEvent& event) = 0;
  virtual void on_tray_menu_event(std::string_view item_id) = 0;
  virtual void on_second_instance(std::span<const std::string> command_line,
                                  const os::Path& working_folder) = 0;
  /// The view could not be made after all, or is lost for good. The shell ends the application.
  virtual void on_view_failed(std::string_view reason) = 0;

 protected:
  ~HostEvents() = default;
};

/// How a host's web view reaches the shell.
struct PageChannel {
  /// Where the assets appear, such as "http://app.localhost", without a final "/".
  std::string origin;
  /// A JavaScript expression, which becomes part of the injected script. Its value has
  /// `send(text)`, and `receive(handler)`, whose handler is given each message already parsed.
  std::string transport;
};

struct Page {
  std::string address;
  std::string script;  ///< To run in each top-level document, before the document's own scripts.
};

enum class Instance { first, handed_over };

enum class WindowAction {
  show,
  hide,
  minimize,
  unminimize,      ///< Nothing unless the window is minimised.
  set_focus,       ///< Nothing unless the window is visible and not minimised.
  start_dragging,  ///< The window follows the pointer while the left button stays down.
};

/// The shell calls `start`, `claim_instance`, `create_window` and `run` once each, in that order.
/// Everything is called on the main thread, except where it says otherwise.
class Host {
 public:
  using Task = std::function<void()>;
  using FolderPicked = std::function<void(std::optional<os::Path>)>;

  virtual ~Host() = default;

  /// Both arguments outlive the host.
  [[nodiscard]] virtual Result<> start(const AppContext& context, HostEvents& events) = 0;
  /// Becomes this user's one instance, or hands the command line and the working folder to it.
  [[nodiscard]] virtual Result<Instance> claim_instance(
      std::span<const std::string> command_line) = 0;
  /// Runs the event loop until `quit`, which may have come already. Then it takes down the tray,
  /// the window and the claim to be the one instance.
  virtual void run() = 0;
  virtual void quit() = 0;
  /// From any thread, once started. The event loop runs the tasks in the order posted, and never
  /// inside this call. A task may open a dialog, and tasks must go on running while one is open.
  virtual void post(Task task) = 0;

  /// Constant, and asked before `start`.
  [[nodiscard]] virtual PageChannel page_channel() const = 0;
  /// The view may come up later, and has neither developer tools nor a browser's menus and keys.
  [[nodiscard]] virtual Result<> create_window(const WindowSettings& settings, Page page) = 0;
  /// Never called from inside one of the web view's own callbacks.
  [[nodiscard]] virtual Result<> change_window(WindowAction action) = 0;
  /// Dropped while there is no page.
  virtual void send_to_page(std::string_view text) = 0;

  /// Fails where the desktop has no notification area.
  [[nodiscard]] virtual Result<> create_tray(const Tray& tray) = 0;
  /// Called from a task. Calls `picked` once, before or after it returns.
  virtual void pick_folder(const FolderRequest& request, FolderPicked picked) = 0;
  /// From any thread. The shell has checked the address.
  [[nodiscard]] virtual Result<> open_url(const std::string& url) = 0;
  /// Tells the user why the program cannot go on, and returns when they have seen it. Called
  /// after `run` has returned.
  virtual void show_fatal_error(std::string_view message) = 0;
};

/// Win32 with WebView2 on Windows, and GTK with WebKitGTK on Linux.
[[nodiscard]] std::unique_ptr<Host> make_desktop_host();

/// A host without a window, for development. Standard input and output stand in for the page, one
/// message a line, and for the rest of the desktop:
///
///     out  {"open":"https://..."}                  the opener was asked
///     out  {"pick":{"title":"...","start":null}}   the folder dialog, which is answered by
///     in   {"picked":"/some/folder"}   or   {"picked":null}
///
/// When the input ends, dialogs count as cancelled, and the application ends as soon as every call
/// is answered, or nothing has been written for five seconds.
[[nodiscard]] std::unique_ptr<Host> make_headless_host();

}  // namespace qm::shell
