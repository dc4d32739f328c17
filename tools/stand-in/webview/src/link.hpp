#pragma once

// The line to the script that plays the page: one JSON object a line, over the loopback port that
// STAND_IN_WEBVIEW_PORT names.
//
//     out  {"call":"Navigate","with":["http://…"]}    what the host did
//     out  {"fault":"…"}                              a rule that the host broke
//     in   {"id":1,"order":"request","uri":"…"}       carried out on the host's thread
//     out  {"id":1,"answer":…}

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "qm_core/json.hpp"

namespace stand_in {

namespace json = qm::json;

struct Order {
  json::Value members;

  /// Empty or zero where the member is missing.
  [[nodiscard]] std::string text(std::string_view name) const;
  [[nodiscard]] std::uint64_t number(std::string_view name) const;
};

using Orders = std::map<std::string, std::function<json::Value(const Order&)>>;

/// Connects unless it has already. Orders arrive while the calling thread dispatches messages.
/// The process ends when the script goes away, so that a failed test leaves nothing running.
[[nodiscard]] bool connect(Orders orders);

[[nodiscard]] bool on_connected_thread();

void tell_call(std::string_view method, json::Array arguments = {});
void tell_fault(std::string sentence);

}  // namespace stand_in
