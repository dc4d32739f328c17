/*
 * Tests the reader of Lua saved variables and the ordered table it fills. The reader's cases
 * mostly go through read, which turns a text into one line showing either the globals in their
 * order or the error, so a case is just a pair of strings. The table is then driven directly with
 * random operations, beside a plain vector that serves as its model.
 */
#include "qm_core/lua_table.hpp"

#include <random>

#include "test_support/result.hpp"

namespace qm {
namespace {

using namespace std::string_literals;

// Strings are quoted so that the key '1' can be told from the number 1.
std::string show(const LuaKey& key) {
  if (const auto* text = std::get_if<std::string_view>(&key)) return fmt::format("'{}'", *text);
  return std::visit([](auto content) { return fmt::format("{}", content); }, key);
}

std::string show(const LuaValue& value) {
  // Strings, numbers and booleans can be keys and are shown as such. That leaves tables, nil and
  // NaN, which the next lines tell apart.
  if (const auto key = value.as_key()) return show(*key);
  if (!value.as_table()) return value.is_nil() ? "nil" : "NaN";
  std::vector<std::string> entries;
  for (const auto& [key, item] : value.as_table()->entries()) {
    entries.push_back(show(key) + ":" + show(item));
  }
  return fmt::format("{{{}}}", fmt::join(entries, " "));
}

// Gives the error's text in place of the globals, so expected failures and expected values share
// one form.
std::string read(std::string_view text) {
  const auto globals = parse_saved_variables(text, "f");
  if (!globals) return globals.error().fmt();
  std::vector<std::string> shown;
  for (const auto& [name, value] : *globals) shown.push_back(name + "=" + show(value));
  return fmt::format("{}", fmt::join(shown, " "));
}

void expect_readings(std::initializer_list<std::pair<std::string, std::string>> cases) {
  for (const auto& [text, expected] : cases) EXPECT_EQ(read(text), expected) << text;
}

std::string repeat(std::string_view piece, std::size_t count) {
  std::string text;
  while (count-- > 0) text += piece;
  return text;
}

TEST(LuaReader, ReadsStatements) {
  // A global assigned twice keeps its first place and takes the last value. Unlike a table entry,
  // a global set to nil is still listed. A longer target such as A.b["c"] is kept as a name just
  // as it was written.
  expect_readings({
      {"", ""},
      {"DB = nil", "DB=nil"},
      {"x = 1 x = 2", "x=2"},
      {"x = 1; y = true;; x = false", "x=false y=true"},
      {"local  x = 1 A.b[\"c\"] = 2", "x=1 A.b[\"c\"]=2"},
      {"\xEF\xBB\xBFx\v\f=\xEF\xBB\xBF 1", "x=1"},
      {"--[==[ ]] \n ]==] x --[ y = 2\n = 1 -- the end", "x=1"},
  });
}

TEST(LuaReader, ReadsTables) {
  // A nil item still uses up its position, so {1, nil; 3,} has the keys 1 and 3. It does not
  // remove a value that a key set earlier: [2] = 'b' survives the nil in second place. An explicit
  // [2] = nil does remove the entry, and a later value for that key then goes to the end.
  // Overwriting without removal keeps the place.
  expect_readings({
      {"t = {1, nil; 3,}", "t={1:1 3:3}"},
      {"t = {[1] = 'a', [2] = 'b', 'c', nil}", "t={1:'c' 2:'b'}"},
      {"t = {x = 1, y = 2, x = 3}", "t={'x':3 'y':2}"},
      {"t = {x = 1, y = 2, ['x'] = nil, z = nil, x = 4}", "t={'y':2 'x':4}"},
      {"t = {1, 2, 3, [2] = nil, [2] = 4}", "t={1:1 3:3 2:4}"},
      {"t = {[1] = 1, ['1'] = 2, [true] = 3, [0x1] = 4}", "t={1:4 '1':2 true:3}"},
      {"t = {[0] = 1, [-0] = 2, [1.5] = 3}", "t={0:2 1.5:3}"},
      {"t = {[[a]], [ [[b]] ] = {{}}, true, nilly = 1}", "t={1:'a' 'b':{1:{}} 2:true 'nilly':1}"},
  });
}

TEST(LuaReader, ReadsStrings) {
  // A decimal escape takes at most three digits, so \0001 is a zero byte and then 1. An escaped
  // line break becomes one \n, even when written as a pair. A long string drops its first line
  // break, but of \n\r only the \n. UTF-8 is repaired after the escapes are resolved: \195\169
  // forms é, while the lone \255 becomes U+FFFD.
  expect_readings({
      {R"(s = '\a\b\f\n\r\t\v\\\"\'"\q')", "s='\a\b\f\n\r\t\v\\\"'\"q'"},
      {R"(s = "\65\066\25 6\x4a\0001")", "s='AB\x19 6J\0001'"s},
      {"s = 'a\\\n\rb\\\r\nc\\\nd\\\re\rf\\z \t\r\n\vg'", "s='a\nb\nc\nd\ne\rf\vg'"},
      {"s = [==[\r\nabc]]d]=]\\n]===]==]", "s='abc]]d]=]\\n]==='"},
      {"s = [[\n\ra]]", "s='\ra'"},
      {"s = 'é\xE2\x82' t = '\\195\\169\\255' u = [[\xFF]]", "s='é\uFFFD' t='é\uFFFD' u='\uFFFD'"},
  });
}

TEST(LuaReader, ReadsNumbers) {
  // A minus may be parted from its number by spaces or comments, but a plus may not: + 5 is
  // refused in the next test. Hex integers become doubles, so 0xffffffffffffffff is rounded up to
  // 2^64.
  expect_readings({
      {"a = 0x10 b = -0X00000000000000000010", "a=16 b=-16"},
      {"n = 0xffffffffffffffff", "n=1.8446744073709552e+19"},
      {"a = - 5 b = - --c\n5 c = +5", "a=-5 b=-5 c=5"},
      {"a = .5 b = 5. c = 1E+05 d = -0 e = 25e-2", "a=0.5 b=5 c=100000 d=-0 e=0.25"},
      {"a = INF b = -Infinity c = information", "a=inf b=-inf c=inf"},
      {"a = -nan b = nanny c = #IND d = x#QNAN0", "a=NaN b=NaN c=NaN d=NaN"},
  });
}

TEST(LuaReader, SaysWhatIsWrongAndWhere) {
  // Messages give file, line and column, and columns count bytes: the two-byte é puts the line
  // break of its case at column 8. The hex number 2^64 is one too large, and its message carries
  // no position. The quoted excerpt is cut by bytes too, so the last case ends in half of an é,
  // shown as Ã.
  expect_readings({
      {"x = 1\n  = 2", "f:2:3: Lua: expected a variable name"},
      {"local\tx = 1", "f:1:7: Lua: expected '=' after local"},
      {"x = ", "f:1:5: Lua: unexpected end of input"},
      {"x = [=1", "f:1:5: Lua: unexpected '['"},
      {"x = 'ab", "f:1:8: Lua: unterminated string"},
      {"x = 'a\\", "f:1:8: Lua: unterminated string"},
      {"x = 'é\n'", "f:1:8: Lua: newline inside a quoted string"},
      {"x = '\\x4g'", "f:1:8: Lua: bad \\x escape"},
      {"x = '\\2560'", "f:1:10: Lua: decimal escape above 255"},
      {"x = [=[\nab]]", "f:2:1: Lua: unterminated long string or comment"},
      {"x = - --[[ 1", "f:1:11: Lua: unterminated long string or comment"},
      {"x = {1", "f:1:7: Lua: unterminated table"},
      {"x = {[1 = 2}", "f:1:9: Lua: expected ']'"},
      {"x = {[1] 2}", "f:1:10: Lua: expected '='"},
      {"x = {\n  [nil] = 1\n}", "f:2:12: Lua: nil table key"},
      {"x = {[nan] = 1}", "f:1:15: Lua: NaN table key"},
      {"x = {[{}] = 1}", "f:1:14: Lua: table used as a table key"},
      {"x = {1 2}", "f:1:8: Lua: expected ',' or '}' in table"},
      {"x = -0x", "f:1:5: Lua: bad hex number"},
      {"x = 0x10000000000000000", "Value was either too large or too small for a UInt64."},
      {"x = {,}", "f:1:6: Lua: cannot parse value starting ',}'"},
      {"x = { a == 1 }", "f:1:7: Lua: cannot parse value starting 'a == 1 }'"},
      {"x = + 5", "f:1:5: Lua: cannot parse value starting '+ 5'"},
      {"x = 1e309", "f:1:5: Lua: cannot parse value starting '1e309'"},
      {"x = true_or_something__é",
       "f:1:5: Lua: cannot parse value starting 'true_or_something__Ã'"},
  });
}

TEST(LuaReader, LimitsNesting) {
  const auto nested = [](std::size_t depth) { return repeat("{", depth) + repeat("}", depth); };
  // The second global reaches the full depth again, so the count must fall back when tables close.
  EXPECT_OK(
      parse_saved_variables("x=" + nested(max_lua_depth) + "y=" + nested(max_lua_depth), "f"));
  // The refused brace is the 257th. It stands at column 2 + 257 = 259, and below, where each level
  // takes two characters, at column 3 + 2 * 256 = 515.
  EXPECT_EQ(read("x=" + nested(max_lua_depth + 1)), "f:1:259: Lua: tables nested too deeply");
  EXPECT_EQ(read("x=" + repeat("{[", 1'000'000)), "f:1:515: Lua: tables nested too deeply");
}

// Work that grew with the square of these sizes would take many minutes.
TEST(LuaReader, StaysLinearOnAwkwardInput) {
  constexpr std::size_t count = 100'000;
  std::string additions, removals, globals;
  for (std::size_t i = 0; i < count; ++i) {
    additions += fmt::format("k{}=1,", i);
    // Takes out the named keys and the list items in turn, from the front, until the table is
    // empty.
    removals += fmt::format("k{}=nil,[{}]=nil,", i, i + 1);
    globals += fmt::format("g{}=1 ", i);
  }
  EXPECT_EQ(read("t={" + repeat("1,", count) + additions + removals + "}"), "t={}");
  // One key that comes and goes must not leave a growing trail behind it.
  EXPECT_EQ(read("t={" + repeat("k=1,k=nil,", count) + "}"), "t={}");
  EXPECT_EQ(parse_saved_variables(globals, "f")->size(), count);
  // The comment's body is full of brackets that each look like the start of the very long closing
  // one.
  const auto level = repeat("=", count);
  EXPECT_EQ(read("--[" + level + "[" + repeat("]=", count) + "]" + level + "] x=1"), "x=1");
}

// Runs the same random steps on a LuaTable and on a vector of pairs, and compares results, order
// and size after each step.
TEST(LuaTables, BehaveLikeAPlainOrderedList) {
  // Owns the texts that the string keys only view, so it must outlive them. The last name differs
  // from "a" only by a zero byte.
  const std::vector<std::string> names{"", "1", "a", "six by", "seven b", "a long name", "a\0"s};
  // 0.0 and -0.0 compare equal, so table and model must both treat them as one key.
  std::vector<LuaKey> keys{true, false, 0.0, -0.0, 1.5, -1.0, 1e300};
  keys.insert(keys.end(), names.begin(), names.end());
  for (double number = 1; number <= 30; ++number) keys.emplace_back(number);

  std::mt19937 random{1};
  for (int round = 0; round < 30; ++round) {
    LuaTable table;
    std::vector<std::pair<LuaKey, double>> model;
    for (int step = 1; step < 200; ++step) {
      // The first steps of a round insert 1, 2, 3 and so on in order, none in round 0 and 29 in
      // the last. The random steps after them therefore meet lists of every length up to that.
      const bool listing = step <= round;
      const LuaKey key = listing ? LuaKey{static_cast<double>(step)} : keys[random() % keys.size()];
      const auto place = std::ranges::find(model, key, &std::pair<LuaKey, double>::first);
      // Copied now, because the erase or the update below changes what place refers to.
      const auto before = place == model.end() ? std::nullopt : std::optional{place->second};
      ASSERT_EQ(table.get(key).as_number(), before);

      if (!listing && random() % 3 == 0) {
        // Both remove and insert return the value that was there before, or nothing for a new key.
        ASSERT_EQ(table.remove(key).as_number(), before);
        if (before) model.erase(place);
      } else {
        ASSERT_EQ(table.insert(key, LuaValue{static_cast<double>(step)}).as_number(), before);
        (before ? *place : model.emplace_back(key, 0)).second = step;
      }

      // Comparing whole vectors checks the order as well: a replaced value stays in its place and
      // a new key goes to the end.
      decltype(model) entries;
      for (const auto& [name, value] : table.entries())
        entries.emplace_back(name, *value.as_number());
      ASSERT_TRUE(entries == model && table.size() == model.size()) << round << ", " << step;
    }
  }
}

}  // namespace
}  // namespace qm
