// tests/sign-in.test.js puts a browser, and less polite callers, in front of the listener.

#include "signin/listener.hpp"

#include "signin/callback_query.hpp"
#include "test_support/result.hpp"

namespace waypost {
namespace {

std::map<std::string, std::string> revealed(const CallbackQuery& query) {
  std::map<std::string, std::string> pairs;
  // `emplace` keeps the first of equal keys, so a repeated key must already have been settled by
  // the parser.
  for (const auto& [key, value] : query) pairs.emplace(key, value.reveal());
  return pairs;
}

TEST(CallbackQuery, IsDecodedLeniently) {
  // The second `state`, written "st%61te", replaces the first, and its value keeps the later
  // equals sign. Empty parts and the bare word vanish. A plus becomes a space but "%2B" a plus,
  // broken escapes stay as they are, and the invalid byte FF becomes U+FFFD.
  EXPECT_EQ(
      revealed(parse_callback_query("state=1&&bare&st%61te=a=b&plus=%2B+&odd=%+1%&text=%c3%A9%FF")),
      (std::map<std::string, std::string>{
          {"state", "a=b"}, {"plus", "+ "}, {"odd", "% 1%"}, {"text", "é\uFFFD"}}));
}

TEST(CallbackQuery, GivesACodeOrOneOfThreeReasons) {
  // An error outweighs a code that comes with it. Unknown error text is replaced by a fixed reason
  // and not repeated, and an empty code counts as none.
  const std::pair<const char*, const char*> cases[]{
      {"code=abc", "abc"},
      {"code=abc&error=access_denied", "access denied"},
      {"error=<script>", "sign_in_failed"},
      {"code=", "no code"},
      {"", "no code"},
  };
  for (const auto& [query, expected] : cases) {
    const auto code = read_callback_result(parse_callback_query(query));
    EXPECT_EQ(code ? std::string{code->reveal()} : code.error(), expected);
  }
}

TEST(CallbackListener, GivesUpWhenNobodyComes) {
  auto listener = bind_callback_listener().value();
  // One millisecond is enough, as no browser is sent to the listener.
  EXPECT_EQ(test::error_of(await_callback(listener, {"s", "i"}, std::chrono::milliseconds{1})),
            "sign-in timed out; try again");
}

}  // namespace
}  // namespace waypost
