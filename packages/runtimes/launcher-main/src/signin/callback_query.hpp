#pragma once

// The query with which the provider sends the browser back to the launcher.

#include <map>
#include <string>
#include <string_view>

#include "names.hpp"
#include "qm_crypto/secret.hpp"

namespace waypost {

/// The values wipe themselves, since one of them is the authorization code.
using CallbackQuery = std::map<std::string, crypto::Secret>;

/// Takes any bytes. A piece without "=" is skipped, and a repeated key keeps its last value.
[[nodiscard]] CallbackQuery parse_callback_query(std::string_view query);

/// Decodes "+" and percent sequences. What is not UTF-8 afterwards becomes U+FFFD.
[[nodiscard]] crypto::Secret decode_query_component(std::string_view bytes);

/// The authorization code, or why there is none, in our own words and never in the sender's.
[[nodiscard]] Result<crypto::Secret> read_callback_result(const CallbackQuery& query);

}  // namespace waypost
