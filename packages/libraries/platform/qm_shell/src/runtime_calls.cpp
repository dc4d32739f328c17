// The way of a call from the page to its command, and of the answer back.

#include <utility>

#include "runtime.hpp"

namespace qm::shell {

void Runtime::on_page_message(std::string_view source, std::string_view text) {
  if (!site_.contains(source)) return;
  auto call = read_call(text);
  if (!call) return;

  ++open_calls_;
  // A command may start a loop of its own, as dragging does, and web views forbid that inside
  // their callbacks.
  host_->post([this, call = *std::move(call)] { dispatch(call); });
}

void Runtime::dispatch(Call call) {
  if (is_exiting()) return;
  auto responder = responder_for(std::move(call.id));
  if (!call.invocation) return responder.answer(fail(call.invocation.error()));

  auto& [name, arguments] = *call.invocation;
  if (name.starts_with("plugin:")) return responder.answer(run_shell_command(name));

  CommandRequest request{name, std::move(arguments), handle(), std::move(responder)};
  if (!hooks_.on_command || !hooks_.on_command(request)) {
    request.responder.answer(fail("Command {} not found", name));
  }
}

Result<json::Value> Runtime::run_shell_command(std::string_view key) {
  if (!context_.access.allows(context_.window.label, key)) {
    return fail("Command {} not allowed by ACL", key);
  }

  if (key == "plugin:window|minimize") {
    QM_TRY(change_window(WindowAction::minimize));
  } else if (key == "plugin:window|start_dragging") {
    QM_TRY(change_window(WindowAction::start_dragging));
  } else if (key == "plugin:window|close") {
    on_close_requested();
  } else if (key == "plugin:window|internal_toggle_maximize" && !context_.window.resizable) {
    // A window of fixed size stays as it is.
  } else if (key == "plugin:event|listen" || key == "plugin:event|unlisten") {
    // Every event goes to the page, where the injected script keeps the subscriptions.
  } else {
    return fail("Command {} is not implemented", key);
  }
  return json::Value{};
}

Responder Runtime::responder_for(json::Value id) {
  return Responder{[self = shared_from_this(), id = std::move(id)](Result<json::Value> outcome) {
    self->send_to_page(write_answer(id, std::move(outcome)));
    self->host_->post([runtime = self.get()] { --runtime->open_calls_; });
  }};
}

void Runtime::send_to_page(std::string text) {
  if (!is_exiting()) host_->post([this, text = std::move(text)] { host_->send_to_page(text); });
}

}  // namespace qm::shell
