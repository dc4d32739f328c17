/*
 * Ties the application's hooks to the platform's host: requests go down to the host, and its
 * events come back through the private overrides. Window, tray and folder requests from other
 * threads are posted to the main thread, while state that several threads use sits behind locks.
 * `start` comes before `run`, and a shared pointer must own the object, because handles and
 * responders share in that ownership.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <typeindex>

#include "bridge.hpp"
#include "qm_core/locked.hpp"
#include "qm_shell/app.hpp"
#include "site.hpp"

namespace qm::shell {

/// What every handle of one application points to. It stands between the hooks and the host.
class Runtime final : public HostEvents, public std::enable_shared_from_this<Runtime> {
 public:
  Runtime(AppHooks hooks, AppContext context, std::unique_ptr<Host> host,
          std::vector<std::string> command_line);

  // For the main thread.

  [[nodiscard]] Result<> start();
  [[nodiscard]] int run();

  // For any thread.

  [[nodiscard]] const AppContext& context() const { return context_; }
  [[nodiscard]] std::span<const std::string> command_line() const { return command_line_; }
  void send_to_page(std::string text);
  // Calls the host directly on the caller's thread, unlike the window and tray requests.
  [[nodiscard]] Result<> open_url(const std::string& url) { return host_->open_url(url); }
  [[nodiscard]] std::optional<os::Path> pick_folder(FolderRequest request);
  [[nodiscard]] Result<> change_window(WindowAction action);
  [[nodiscard]] Result<> create_tray(const Tray& tray, TrayHandlers handlers);
  // An empty optional equals no id, so this is false until a tray exists.
  [[nodiscard]] bool has_tray(std::string_view id) const { return *tray_id_.lock() == id; }
  void exit(int code);

  Locked<std::map<std::type_index, std::shared_ptr<void>>> states;

 private:
  AssetResponse on_asset_request(std::string_view address) override;
  bool may_navigate(std::string_view address) override;
  void on_page_message(std::string_view source, std::string_view text) override;
  bool has_open_calls() override { return open_calls_ > 0; }
  void on_close_requested() override;
  void on_tray_event(const TrayEvent& event) override;
  void on_tray_menu_event(std::string_view item_id) override;
  void on_second_instance(std::span<const std::string> command_line,
                          const os::Path& working_folder) override;
  void on_view_failed(std::string_view reason) override;

  // Throws std::bad_weak_ptr unless a shared pointer owns this already, so the constructor can't
  // use it.
  [[nodiscard]] AppHandle handle() { return AppHandle{shared_from_this()}; }
  [[nodiscard]] bool is_exiting() const { return exit_code_.lock()->has_value(); }
  [[nodiscard]] Result<> set_up();
  [[nodiscard]] Result<> on_main_thread(const std::function<Result<>()>& work);

  void dispatch(Call call);
  [[nodiscard]] Result<json::Value> run_shell_command(std::string_view key);
  [[nodiscard]] Responder responder_for(json::Value id);

  const AppHooks hooks_;
  const AppContext context_;
  const std::vector<std::string> command_line_;
  // Whichever thread constructs the runtime counts as the main one.
  const std::thread::id main_thread_ = std::this_thread::get_id();
  // Must stay above `site_`, which reads it while being initialised. The window gets this same
  // text, so the hash in the policy fits it.
  const std::string script_;
  const Site site_;

  // Empty until the first `exit`; holding a value is what marks the application as exiting.
  Locked<std::optional<int>> exit_code_;
  Locked<std::optional<std::string>> tray_id_;

  // The main thread's alone.
  Instance instance_ = Instance::first;
  TrayHandlers tray_handlers_;
  // Goes up when a page message is accepted and down in a task posted after its answer. Both
  // happen on the main thread, so it needs no lock.
  std::size_t open_calls_ = 0;
  std::optional<std::string> fatal_error_;

  // Last, because it refers to the rest for as long as it lives.
  const std::unique_ptr<Host> host_;
};

}  // namespace qm::shell
