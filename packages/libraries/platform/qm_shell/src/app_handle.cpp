#include "qm_shell/app_handle.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "qm_core/text.hpp"
#include "runtime.hpp"

namespace qm::shell {
namespace {

bool may_open(std::string_view url) {
  static constexpr std::array schemes{"https://", "http://", "ms-settings:"};
  // The system puts the address on its handler's command line, where these could end it early.
  const auto breaks_out = [](unsigned char c) { return c <= ' ' || c == '"' || c == 0x7F; };
  const auto is_its_scheme = [text = to_lower(url)](auto scheme) {
    return text.starts_with(scheme);
  };
  return std::ranges::any_of(schemes, is_its_scheme) && std::ranges::none_of(url, breaks_out);
}

}  // namespace

const std::string& Window::label() const { return runtime_->context().window.label; }
AppHandle Window::app() const { return AppHandle{runtime_}; }

Result<> Window::show() const { return runtime_->change_window(WindowAction::show); }
Result<> Window::hide() const { return runtime_->change_window(WindowAction::hide); }
Result<> Window::unminimize() const { return runtime_->change_window(WindowAction::unminimize); }
Result<> Window::set_focus() const { return runtime_->change_window(WindowAction::set_focus); }

const AppContext& AppHandle::context() const { return runtime_->context(); }

std::span<const std::string> AppHandle::arguments() const {
  const auto command_line = runtime_->command_line();
  return command_line.empty() ? command_line : command_line.subspan(1);
}

Result<> AppHandle::emit(std::string_view event, const json::Value& payload) const {
  QM_ASSIGN(std::string text, write_event(event, payload));
  runtime_->send_to_page(std::move(text));
  return {};
}

Result<> AppHandle::open_url(std::string_view url) const {
  if (!may_open(url)) return fail("this is not a web address");
  return runtime_->open_url(std::string{url});
}

std::optional<os::Path> AppHandle::pick_folder(FolderRequest request) const {
  return runtime_->pick_folder(std::move(request));
}

void AppHandle::exit(int code) const { runtime_->exit(code); }

std::optional<Window> AppHandle::window(std::string_view label) const {
  if (label != context().window.label) return std::nullopt;
  return Window{runtime_};
}

Result<> AppHandle::create_tray(const Tray& tray, TrayHandlers handlers) const {
  return runtime_->create_tray(tray, std::move(handlers));
}

bool AppHandle::has_tray(std::string_view id) const { return runtime_->has_tray(id); }

void AppHandle::set_state(std::type_index type, std::shared_ptr<void> value) const {
  runtime_->states.lock()->insert_or_assign(type, std::move(value));
}

std::shared_ptr<void> AppHandle::find_state(std::type_index type) const {
  const auto states = runtime_->states.lock();
  const auto found = states->find(type);
  return found == states->end() ? nullptr : found->second;
}

}  // namespace qm::shell
