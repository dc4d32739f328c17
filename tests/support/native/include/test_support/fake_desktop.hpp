#pragma once

// For the tests of packages that use qm_shell.

#include <array>
#include <set>
#include <utility>

#include "qm_core/locked.hpp"
#include "qm_shell/task_queue.hpp"
#include "test_support/result.hpp"

namespace qm::test {

/// A desktop in memory, on which a test plays the user and the page.
class FakeDesktop : public std::enable_shared_from_this<FakeDesktop> {
 public:
  static constexpr auto origin = "http://app.localhost";
  using Log = std::vector<std::string>;

  /// The host's event loop is `scenario`, followed by whatever tasks are left.
  [[nodiscard]] std::unique_ptr<shell::Host> host(std::function<void()> scenario = [] {});

  /// Runs the tasks that are due, and gives what the host was asked to do since the last time.
  Log settle() {
    while (run_task({})) {
    }
    return std::exchange(*log_.lock(), {});
  }

  /// Runs tasks until the page is sent a message, and gives its text.
  std::string next_message() {
    while (messages.empty()) {
      if (!run_task(std::chrono::minutes{1})) return "(no message)";
    }
    auto message = std::move(messages.front());
    messages.pop_front();
    return message;
  }

  void send(std::string_view text) { events->on_page_message(origin, text); }

  /// Gives the text of the next message, which is the answer unless something else is under way.
  std::string call(std::string_view command) {
    send(fmt::format(R"({{"id":1,"cmd":"{}"}})", command));
    return next_message();
  }

  // How the desktop behaves.
  std::set<std::string, std::less<>> refused;  ///< Log entries that fail with "{entry} refused".
  shell::Instance instance = shell::Instance::first;
  std::optional<os::Path> chosen_folder;
  /// Plays the browser, on whatever thread asks for an address to be opened.
  std::function<void(const std::string& url)> browser;

  // What it was given.
  shell::HostEvents* events = nullptr;
  shell::WindowSettings window;
  shell::Page page;
  shell::Tray tray;
  std::deque<std::string> messages;

 private:
  class Host;

  Result<> note(const std::string& entry) {
    log_.lock()->push_back(entry);
    if (refused.contains(entry)) return fail("{} refused", entry);
    return {};
  }

  bool run_task(std::chrono::seconds patience) {
    const auto task = tasks_.pop(Clock::system().steady_now() + patience);
    if (task) (*task)();
    return task.has_value();
  }

  Locked<Log> log_;
  shell::TaskQueue tasks_;
};

class FakeDesktop::Host final : public shell::Host {
 public:
  Host(std::shared_ptr<FakeDesktop> desktop, std::function<void()> scenario)
      : desktop_{std::move(desktop)}, scenario_{std::move(scenario)} {}

  Result<> start(const shell::AppContext&, shell::HostEvents& events) override {
    desktop_->events = &events;
    return desktop_->note("start");
  }
  Result<shell::Instance> claim_instance(std::span<const std::string>) override {
    return desktop_->instance;
  }
  void run() override {
    scenario_();
    while (desktop_->run_task({})) {
    }
  }
  void quit() override { std::ignore = desktop_->note("quit"); }
  void post(Task task) override { desktop_->tasks_.push(std::move(task)); }

  shell::PageChannel page_channel() const override { return {origin, "transport"}; }
  Result<> create_window(const shell::WindowSettings& settings, shell::Page page) override {
    desktop_->window = settings;
    desktop_->page = std::move(page);
    return desktop_->note("window");
  }
  Result<> change_window(shell::WindowAction action) override {
    static constexpr std::array names{"show", "hide", "minimize", "unminimize", "focus", "drag"};
    return desktop_->note(names.at(std::to_underlying(action)));
  }
  void send_to_page(std::string_view text) override { desktop_->messages.emplace_back(text); }

  Result<> create_tray(const shell::Tray& tray) override {
    desktop_->tray = tray;
    return desktop_->note("tray");
  }
  void pick_folder(const shell::FolderRequest& request, FolderPicked picked) override {
    std::ignore = desktop_->note("pick " + request.title);
    picked(desktop_->chosen_folder);
  }
  Result<> open_url(const std::string& url) override {
    QM_TRY(desktop_->note("open " + url));
    if (desktop_->browser) desktop_->browser(url);
    return {};
  }
  void show_fatal_error(std::string_view message) override {
    std::ignore = desktop_->note(std::string{message});
  }

 private:
  std::shared_ptr<FakeDesktop> desktop_;
  std::function<void()> scenario_;
};

inline std::unique_ptr<shell::Host> FakeDesktop::host(std::function<void()> scenario) {
  return std::make_unique<Host>(shared_from_this(), std::move(scenario));
}

}  // namespace qm::test
