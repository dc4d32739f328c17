#include "signin/callback_query.hpp"

#include <algorithm>

#include "qm_core/text.hpp"

namespace waypost {

CallbackQuery parse_callback_query(std::string_view query) {
  CallbackQuery pairs;
  for (const auto piece : split(query, "&")) {
    const auto equals = piece.find('=');
    if (equals == piece.npos) continue;
    pairs.insert_or_assign(decode_query_component(piece.substr(0, equals)),
                           decode_query_component(piece.substr(equals + 1)));
  }
  return pairs;
}

std::string decode_query_component(std::string_view bytes) {
  std::string spaced{bytes};
  std::ranges::replace(spaced, '+', ' ');
  return to_valid_utf8(percent_decode(spaced));
}

Result<std::string> read_callback_result(const CallbackQuery& query) {
  if (const auto error = query.find("error"); error != query.end()) {
    return fail(error->second == "access_denied" ? "access denied" : "sign_in_failed");
  }
  const auto code = query.find("code");
  if (code == query.end() || code->second.empty()) return fail("no code");
  return code->second;
}

}  // namespace waypost
