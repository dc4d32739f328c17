#include "hosts/windows/single_instance.hpp"

#include <lmcons.h>

#include <array>
#include <chrono>

#include "qm_core/text.hpp"

namespace qm::shell {
namespace {

constexpr std::string_view window_class = "ShellInstance";
constexpr ULONG_PTR later_start = 0x716D'0001;  // Tells our WM_COPYDATA from anyone else's.
constexpr std::string_view separator{"\0", 1};

constexpr std::chrono::milliseconds patience = std::chrono::seconds{30};
constexpr DWORD pause_ms = 25;

/// Several users can share a session, through "Run as".
os::Io<std::string> instance_name(std::string_view identifier) {
  std::array<wchar_t, UNLEN + 1> user{};
  DWORD size = user.size();
  QM_TRY(os::check(GetUserNameW(user.data(), &size)));
  return fmt::format("{}/{}", identifier, os::from_wide(user.data()));
}

std::string describe_start(std::span<const std::string> command_line) {
  const auto working_folder = os::fetch_text(
      [](wchar_t* buffer, DWORD size) { return GetCurrentDirectoryW(size, buffer); });
  std::string text = working_folder.value_or("");
  for (const auto& argument : command_line) text.append(separator).append(argument);
  return text;
}

bool hand_over(std::string_view name, std::string start) {
  const HWND window = FindWindowExW(HWND_MESSAGE, nullptr, os::to_wide(window_class).c_str(),
                                    os::to_wide(name).c_str());
  DWORD process = 0;
  if (window == nullptr || GetWindowThreadProcessId(window, &process) == 0) return false;
  // The user has just started this process, so it alone may pass on the right to come to the front.
  AllowSetForegroundWindow(process);

  COPYDATASTRUCT data{later_start, static_cast<DWORD>(start.size()), start.data()};
  DWORD_PTR taken = FALSE;
  return SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                             SMTO_ERRORONEXIT, patience.count(), &taken) &&
         taken;
}

}  // namespace

SingleInstance::~SingleInstance() {
  if (window_.handle() == nullptr) return;
  window_.destroy();
  ReleaseMutex(mutex_.get());
}

Result<Instance> SingleInstance::claim(std::string_view identifier,
                                       std::span<const std::string> command_line) {
  QM_ASSIGN(const auto name, instance_name(identifier));
  // Asking for no more than the right to wait also opens the mutex of an elevated instance.
  QM_ASSIGN(mutex_, os::Handle::adopt(CreateMutexExW(nullptr, os::to_wide("Local\\" + name).c_str(),
                                                     0, SYNCHRONIZE)));

  const auto deadline = std::chrono::steady_clock::now() + patience;
  do {
    const DWORD waited = WaitForSingleObject(mutex_.get(), pause_ms);
    if (waited == WAIT_FAILED) return os::last_error();
    if (waited != WAIT_TIMEOUT) {
      QM_TRY(window_.create({.class_name = window_class, .title = name, .parent = HWND_MESSAGE}));
      window_.admit(WM_COPYDATA);
      return Instance::first;
    }
    if (hand_over(name, describe_start(command_line))) return Instance::handed_over;
  } while (std::chrono::steady_clock::now() < deadline);
  return fail("another instance is running and does not answer");
}

Reply SingleInstance::on_message(const Message& message) {
  if (message.id != WM_COPYDATA) return std::nullopt;
  const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(message.lparam);
  if (data.dwData != later_start || data.cbData == 0) return FALSE;

  const auto texts = split({static_cast<const char*>(data.lpData), data.cbData}, separator);
  listener_({texts.begin() + 1, texts.end()}, os::Path{std::string{texts.front()}});
  return TRUE;
}

}  // namespace qm::shell
