/*
 * Turns the raw query of the sign-in redirect into decoded pairs, and then judges those pairs. The
 * query is split before it is decoded, so an encoded "&" or "=" stays inside its value.
 */
#include "signin/callback_query.hpp"

#include <algorithm>

#include "qm_core/text.hpp"

namespace waypost {

CallbackQuery parse_callback_query(std::string_view query) {
  CallbackQuery pairs;
  for (const auto piece : split(query, "&")) {
    const auto equals = piece.find('=');
    if (equals == piece.npos) continue;
    pairs.insert_or_assign(std::string{decode_query_component(piece.substr(0, equals)).reveal()},
                           decode_query_component(piece.substr(equals + 1)));
  }
  return pairs;
}

// Each step writes a text of its own, and each is wiped in turn.
crypto::Secret decode_query_component(std::string_view bytes) {
  // Plus signs go first: "a+b%2Bc" becomes "a b%2Bc" and then "a b+c". In the other order the
  // decoded plus would turn into a space too.
  std::string spaced{bytes};
  std::ranges::replace(spaced, '+', ' ');
  const crypto::Secret spaced_out{std::move(spaced)};
  const crypto::Secret decoded{percent_decode(spaced_out.reveal())};
  return crypto::Secret{to_valid_utf8(decoded.reveal())};
}

Result<crypto::Secret> read_callback_result(const CallbackQuery& query) {
  // An error wins even if a code came with it.
  if (const auto error = query.find("error"); error != query.end()) {
    return fail(error->second.reveal() == "access_denied" ? "access denied" : "sign_in_failed");
  }
  const auto code = query.find("code");
  if (code == query.end() || code->second.reveal().empty()) return fail("no code");
  return crypto::Secret{std::string{code->second.reveal()}};
}

}  // namespace waypost
