#include "hosts/windows/event_loop.hpp"

namespace qm::shell {
namespace {

// One is on its way whenever a task waits. Windows keeps no more than 10,000 posted messages, so
// there is not one for each task.
constexpr UINT tasks_waiting = WM_APP;

}  // namespace

os::Io<> EventLoop::open() {
  return window_.create({.class_name = "ShellTasks", .parent = HWND_MESSAGE});
}

void EventLoop::post(Host::Task task) {
  const auto tasks = tasks_.lock();
  tasks->push_back(std::move(task));
  if (tasks->size() == 1) wake();
}

void EventLoop::run() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    if (quitting_) PostQuitMessage(0);  // An inner loop may have kept the first one to itself.
  }
}

void EventLoop::quit() {
  quitting_ = true;
  PostQuitMessage(0);
}

void EventLoop::wake() { PostMessageW(window_.handle(), tasks_waiting, 0, 0); }

Reply EventLoop::on_message(const Message& message) {
  if (message.id != tasks_waiting) return std::nullopt;
  Host::Task task;
  if (const auto tasks = tasks_.lock(); !tasks->empty() && !quitting_) {
    task = std::move(tasks->front());
    tasks->pop_front();
    if (!tasks->empty()) wake();  // Before the task runs, since it may open a dialog.
  }
  if (task) task();
  return 0;
}

}  // namespace qm::shell
