#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>

#include "qm_core/json.hpp"
#include "qm_os/path.hpp"
#include "qm_shell/context.hpp"
#include "qm_shell/tray.hpp"

namespace qm::shell {

class AppHandle;
class Runtime;

/// The application's window. Each operation returns once the main thread has carried it out.
class Window {
 public:
  [[nodiscard]] const std::string& label() const;
  [[nodiscard]] AppHandle app() const;

  [[nodiscard]] Result<> show() const;
  /// The page keeps running, but stops drawing.
  [[nodiscard]] Result<> hide() const;
  /// Does nothing unless the window is minimised.
  [[nodiscard]] Result<> unminimize() const;
  /// Does nothing unless the window is visible and not minimised.
  [[nodiscard]] Result<> set_focus() const;

 private:
  friend class AppHandle;
  explicit Window(std::shared_ptr<Runtime> runtime) : runtime_{std::move(runtime)} {}

  std::shared_ptr<Runtime> runtime_;
};

struct FolderRequest {
  std::string title;
  std::optional<os::Path> start;
};

/// Both run on the main thread.
struct TrayHandlers {
  std::function<void(const AppHandle&, std::string_view item_id)> on_menu_event;
  std::function<void(const AppHandle&, const TrayEvent&)> on_icon_event;
};

/// The running application. A handle is cheap to copy and may be used from any thread.
class AppHandle {
 public:
  explicit AppHandle(std::shared_ptr<Runtime> runtime) : runtime_{std::move(runtime)} {}

  [[nodiscard]] const AppContext& context() const;
  /// The program's arguments, without its own path.
  [[nodiscard]] std::span<const std::string> arguments() const;

  /// Sends an event to the page, hidden or not, without waiting for it. Events and answers from
  /// one thread arrive in the order sent. Fails if the payload cannot be written as JSON.
  [[nodiscard]] Result<> emit(std::string_view event, const json::Value& payload) const;

  /// Hands an address to the system's handler. Only "https:", "http:" and "ms-settings:" are
  /// accepted, because the same system call would run a program if it were given a path.
  [[nodiscard]] Result<> open_url(std::string_view url) const;

  /// Shows the system's folder dialog and waits for it, so this is not for the main thread.
  /// Gives nothing when the user cancels. A host that is handed a "file:" URL passes that text on.
  [[nodiscard]] std::optional<os::Path> pick_folder(FolderRequest request) const;

  /// Returns at once. The main thread then takes down the window and the tray, and ends the
  /// process. Nothing sent after this call reaches the page, not even the caller's own answer.
  void exit(int code) const;

  [[nodiscard]] std::optional<Window> window(std::string_view label) const;

  /// The one tray icon stays until the process ends.
  [[nodiscard]] Result<> create_tray(const Tray& tray, TrayHandlers handlers) const;
  [[nodiscard]] bool has_tray(std::string_view id) const;

  /// Keeps one value of each type for the commands.
  template <class T>
  void manage(std::shared_ptr<T> value) const {
    set_state(typeid(T), std::move(value));
  }
  /// Null until `manage` has been given a `T`.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> state() const {
    return std::static_pointer_cast<T>(find_state(typeid(T)));
  }

 private:
  void set_state(std::type_index type, std::shared_ptr<void> value) const;
  [[nodiscard]] std::shared_ptr<void> find_state(std::type_index type) const;

  std::shared_ptr<Runtime> runtime_;
};

}  // namespace qm::shell
