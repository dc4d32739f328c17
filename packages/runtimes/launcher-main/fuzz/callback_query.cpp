// Any program on the machine can send the listener a query. Whatever it holds, the keys and values
// are text, and they survive being encoded and read again.

#include "signin/callback_query.hpp"

#include <algorithm>
#include <cstdlib>

#include "qm_core/text.hpp"
#include "qm_net/url.hpp"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  using namespace waypost;
  const CallbackQuery query = parse_callback_query({data, size});
  std::string encoded;
  for (const auto& [key, value] : query) {
    if (!is_valid_utf8(key) || !is_valid_utf8(value.reveal())) std::abort();
    encoded += net::encode_form({{key, value.reveal()}}) + '&';
  }
  const auto same = [](const auto& read, const auto& original) {
    return read.first == original.first && read.second.reveal() == original.second.reveal();
  };
  if (!std::ranges::equal(parse_callback_query(encoded), query, same)) std::abort();

  const auto code = read_callback_result(query);
  if (code && (code->reveal().empty() || query.contains("error"))) std::abort();
  return 0;
}
