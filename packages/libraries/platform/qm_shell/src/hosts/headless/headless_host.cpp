#include <chrono>
#include <deque>
#include <utility>

#include "qm_os/program.hpp"
#include "qm_os/thread.hpp"
#include "qm_shell/host.hpp"
#include "qm_shell/task_queue.hpp"

namespace qm::shell {
namespace {

constexpr auto origin = "headless://localhost";

/// How long a silent call is waited for once the input has ended. It may be waiting for a person.
constexpr std::chrono::seconds patience{5};

/// Calls `handle` with each line of standard input. The last one needs no line feed.
void read_lines(std::invocable<std::string> auto handle) {
  std::string pending;
  for (auto bytes = os::read_standard_input(); bytes && !bytes->empty();
       bytes = os::read_standard_input()) {
    for (const char c : *bytes) {
      if (c == '\n') {
        handle(std::exchange(pending, {}));
      } else {
        pending += c;
      }
    }
  }
  handle(std::move(pending));
}

class HeadlessHost final : public Host {
 public:
  Result<> start(const AppContext&, HostEvents& events) override {
    events_ = &events;
    return {};
  }

  /// Scenarios run side by side, so there may be any number.
  Result<Instance> claim_instance(std::span<const std::string>) override { return Instance::first; }

  void run() override {
    while (running_ && (!deadline_ || events_->has_open_calls())) {
      const auto task = tasks_->pop(deadline_);
      if (!task) return;
      (*task)();
    }
  }

  void quit() override { running_ = false; }
  void post(Task task) override { tasks_->push(std::move(task)); }

  PageChannel page_channel() const override { return {.origin = origin}; }

  Result<> create_window(const WindowSettings&, Page) override {
    // The reader cannot be stopped, so it shares the queue and touches nothing else.
    QM_TRY(os::Thread::start([this, tasks = tasks_] {
      read_lines([&](std::string line) { tasks->push([this, line] { on_line(line); }); });
      tasks->push([this] { on_end_of_input(); });
    }));
    return {};
  }

  Result<> change_window(WindowAction) override { return {}; }

  void send_to_page(std::string_view text) override {
    if (!os::write_standard_output(fmt::format("{}\n", text))) quit();
    if (deadline_) renew_deadline();
  }

  Result<> create_tray(const Tray&) override { return {}; }

  void pick_folder(const FolderRequest& request, FolderPicked picked) override {
    const auto start = request.start ? json::Value{request.start->fmt()} : json::Value{};
    const json::Object dialog{{"title", request.title}, {"start", start}};
    send_to_page(*json::write(json::Object{{"pick", dialog}}));
    if (deadline_) return picked(std::nullopt);
    dialogs_.push_back(std::move(picked));
  }

  Result<> open_url(const std::string& url) override {
    QM_ASSIGN(std::string line, json::write(json::Object{{"open", url}}));
    post([this, line = std::move(line)] { send_to_page(line); });
    return {};
  }

  /// Standard error has it already.
  void show_fatal_error(std::string_view) override {}

 private:
  void on_line(std::string_view line) {
    const auto message = json::parse(line);
    const json::Value* picked = message ? message->find("picked") : nullptr;
    if (!picked) return events_->on_page_message(origin, line);

    const auto* folder = picked->as<std::string>();
    if (!dialogs_.empty()) close_dialog(folder ? std::optional{os::Path{*folder}} : std::nullopt);
  }

  void on_end_of_input() {
    renew_deadline();
    while (!dialogs_.empty()) close_dialog(std::nullopt);
  }

  void close_dialog(std::optional<os::Path> folder) {
    dialogs_.front()(std::move(folder));
    dialogs_.pop_front();
  }

  void renew_deadline() { deadline_ = Clock::system().steady_now() + patience; }

  HostEvents* events_ = nullptr;
  const std::shared_ptr<TaskQueue> tasks_ = std::make_shared<TaskQueue>();
  std::deque<FolderPicked> dialogs_;
  bool running_ = true;
  std::optional<SteadyTime> deadline_;  ///< Set from the end of the input on.
};

}  // namespace

std::unique_ptr<Host> make_headless_host() { return std::make_unique<HeadlessHost>(); }

}  // namespace qm::shell
