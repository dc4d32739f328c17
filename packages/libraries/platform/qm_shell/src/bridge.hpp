#pragma once

// The shell's half of its talk with the page; bridge.js is the other. "qm_shell/host.hpp" shows
// the messages.

#include <optional>
#include <string>
#include <string_view>

#include "qm_core/json.hpp"

namespace qm::shell {

/// The script that gives a page `window.__shell__`.
[[nodiscard]] std::string injected_script(std::string_view transport);

struct Invocation {
  std::string name;
  json::Value arguments;  ///< An object.
};

struct Call {
  json::Value id;
  Result<Invocation> invocation;  ///< Or what is wrong with it.
};

/// Nothing if the text has no id, a number or a string, to which an answer could go.
[[nodiscard]] std::optional<Call> read_call(std::string_view text);

/// A value that cannot be written gives a rejection.
[[nodiscard]] std::string write_answer(const json::Value& id, Result<json::Value> outcome);
[[nodiscard]] Result<std::string> write_event(std::string_view event, const json::Value& payload);

}  // namespace qm::shell
