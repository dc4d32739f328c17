#include "bridge.hpp"

#include <span>
#include <utility>

#include "qm_core/embedded_file.hpp"
#include "qm_core/json_read.hpp"
#include "qm_core/text.hpp"

namespace qm::shell {

std::span<const EmbeddedFile> bridge_sources();

namespace {

Result<Invocation> read_invocation(const json::Value& message) {
  auto read = json::read_object(message, "Call", json::required("cmd", &Invocation::name),
                                json::optional("args", &Invocation::arguments));
  QM_ASSIGN(Invocation invocation, explain(std::move(read), "invalid call: {}"));

  if (invocation.arguments.is_null()) invocation.arguments = json::Object{};
  if (!invocation.arguments.as<json::Object>()) {
    return fail("invalid call: {}", json::invalid_type(invocation.arguments, "a map"));
  }
  return invocation;
}

}  // namespace

std::string injected_script(std::string_view transport) {
  return fmt::format("({})({});", bridge_sources().front().bytes, transport);
}

std::optional<Call> read_call(std::string_view text) {
  const auto message = json::parse(text);
  const json::Value* id = message ? message->find("id") : nullptr;
  if (!id || !(id->as<std::string>() || json::read<double>(*id))) return std::nullopt;
  return Call{*id, read_invocation(*message)};
}

std::string write_answer(const json::Value& id, Result<json::Value> outcome) {
  if (outcome) {
    auto text = json::write(json::Object{{"id", id}, {"ok", *std::move(outcome)}});
    if (text) return *std::move(text);
    outcome = std::unexpected(text.error());
  }
  return *json::write(json::Object{{"id", id}, {"error", to_valid_utf8(outcome.error())}});
}

Result<std::string> write_event(std::string_view event, const json::Value& payload) {
  return json::write(json::Object{{"event", event}, {"payload", payload}});
}

}  // namespace qm::shell
