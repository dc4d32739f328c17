#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "hosts/windows/native_window.hpp"
#include "qm_os/handle.hpp"
#include "qm_shell/host.hpp"

namespace qm::shell {

/// Whoever owns a named mutex is the instance, and has a message window of the same name. Windows
/// frees the mutex however its owner ends, so a crash leaves nothing stale.
///
/// A later start sends that window a WM_COPYDATA of UTF-8 texts with a NUL between them: its
/// working folder, then its command line.
class SingleInstance {
 public:
  /// Runs while the later start waits, and perhaps in the middle of another call to Windows.
  using Listener = std::function<void(std::vector<std::string> command_line, os::Path folder)>;

  explicit SingleInstance(Listener listener) : listener_{std::move(listener)} {}
  ~SingleInstance();

  /// Waits for an instance that is just starting or ending, and fails if it is stuck.
  [[nodiscard]] Result<Instance> claim(std::string_view identifier,
                                       std::span<const std::string> command_line);

 private:
  Reply on_message(const Message& message);

  Listener listener_;
  os::Handle mutex_;
  NativeWindow window_{std::bind_front(&SingleInstance::on_message, this)};
};

}  // namespace qm::shell
