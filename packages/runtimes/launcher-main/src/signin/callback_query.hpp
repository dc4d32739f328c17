#pragma once

// The query with which the provider sends the browser back to the launcher.

#include <map>
#include <string>
#include <string_view>

#include "names.hpp"

namespace waypost {

using CallbackQuery = std::map<std::string, std::string>;

/// Takes any bytes. A piece without "=" is skipped, and a repeated key keeps its last value.
[[nodiscard]] CallbackQuery parse_callback_query(std::string_view query);

/// Decodes "+" and percent sequences. What is not UTF-8 afterwards becomes U+FFFD.
[[nodiscard]] std::string decode_query_component(std::string_view bytes);

/// The authorization code, or why there is none, in our own words and never in the sender's.
[[nodiscard]] Result<std::string> read_callback_result(const CallbackQuery& query);

}  // namespace waypost
