/*
 * Reads Lua assignments of constants into a list of globals, by recursive descent. `parse_globals`
 * takes one statement after another, and `parse_value` hands tables to `parse_table`, whose
 * entries lead back to `parse_value`. All of them read at one shared position, which only
 * `parse_entry_name` here moves back. A failure ends the whole parse, so nothing that was read
 * before it is returned.
 */
#include <algorithm>

#include "lua_table/cursor.hpp"
#include "qm_core/text.hpp"

namespace qm {
namespace {

/// A path such as `A.b` or `A["b"]` counts as one name.
bool is_global_name_byte(char c) {
  // Names stay as written, so `A.b` and `A["b"]` are two different globals.
  return is_word_character(c) || std::string_view{".'[]\""}.contains(c);
}

// Expects a value that `as_key` has refused, which is why whatever is neither nil nor a table is
// called NaN.
std::string_view why_no_key(const LuaValue& value) {
  if (value.is_nil()) return "nil table key";
  return value.as_table() ? "table used as a table key" : "NaN table key";
}

}  // namespace

LuaError LuaError::located(Location location, std::string_view problem) {
  return {
      fmt::format("{}:{}:{}: Lua: {}", location.source, location.line, location.column, problem),
      std::move(location)};
}

LuaError LuaError::uint64_overflow() {
  return {"Value was either too large or too small for a UInt64."};
}

// A global that is absent and one assigned nil look the same to the caller.
const LuaValue& find_global(const LuaGlobals& globals, std::string_view name) {
  const auto global = std::ranges::find(globals, name, &LuaGlobals::value_type::first);
  return global == globals.end() ? LuaValue::nil : global->second;
}

Result<LuaGlobals, LuaError> parse_saved_variables(std::string_view text,
                                                   std::string_view source_name) {
  return LuaCursor{text, source_name}.parse_globals();
}

auto LuaCursor::parse_globals() -> Parsed<LuaGlobals> {
  LuaGlobals globals;
  LuaTable places;  // Where each name stands in `globals`.
  for (;;) {
    QM_TRY(skip_blanks());
    if (at_end()) return globals;
    if (take(';')) continue;

    QM_ASSIGN(const auto name, parse_assignment_target());
    QM_ASSIGN(LuaValue value, parse_value());
    // A name that was assigned before keeps its place and takes the new value: `A=1 B=2 A=3` gives
    // A = 3, then B = 2. A new name has no number in `places` and goes to the end.
    if (const auto place = places.get(name).as_number()) {
      globals[static_cast<std::size_t>(*place)].second = std::move(value);
    } else {
      places.insert(name, LuaValue{static_cast<double>(globals.size())});
      globals.emplace_back(name, std::move(value));
    }
  }
}

auto LuaCursor::parse_assignment_target() -> Parsed<std::string_view> {
  if (take("local ")) QM_TRY(skip_blanks());
  const auto name = take_while(is_global_name_byte);
  if (name.empty()) return syntax_error("expected a variable name");
  QM_TRY(skip_blanks());
  if (!take('=')) return syntax_error(fmt::format("expected '=' after {}", name));
  return name;
}

auto LuaCursor::parse_value() -> Parsed<LuaValue> {
  QM_TRY(skip_blanks());
  if (at_end()) return syntax_error("unexpected end of input");
  if (peek() == '"' || peek() == '\'') return read_quoted_string();
  if (peek() == '[') return read_long_string();
  if (peek() == '{') return parse_table();
  // A word that is none of these three goes on to the number reader.
  if (is_letter(peek())) {
    if (match_keyword("true")) return LuaValue{true};
    if (match_keyword("false")) return LuaValue{false};
    if (match_nil()) return LuaValue{};
  }
  return read_number_literal();
}

auto LuaCursor::parse_table() -> Parsed<LuaValue> {
  // Bounds the recursion. The depth is not lowered on a failure, since that ends the parse anyway.
  if (depth_ == max_lua_depth) return syntax_error("tables nested too deeply");
  ++depth_;
  take('{');

  LuaTable table;
  double next_position = 1;
  // Starts as true because the first entry needs no separator before it. `{1, 2,}` passes, as the
  // brace is tried before the next entry, while `{1 2}` fails at the 2.
  for (bool separated = true;;) {
    QM_TRY(skip_blanks());
    if (at_end()) return syntax_error("unterminated table");
    if (take('}')) break;
    if (!separated) return syntax_error("expected ',' or '}' in table");
    QM_TRY(parse_entry(table, next_position));
    QM_TRY(skip_blanks());
    separated = take(',') || take(';');
  }

  --depth_;
  table.shrink_to_fit();
  return LuaValue{std::move(table)};
}

auto LuaCursor::parse_entry(LuaTable& table, double& next_position) -> Parsed<> {
  // `[` opens a key, unless it begins a long string such as `[[text]]`, which is a value without a
  // key.
  if (peek() == '[' && !long_bracket_level()) return parse_keyed_entry(table);

  QM_ASSIGN(const auto name, parse_entry_name());
  QM_ASSIGN(LuaValue value, parse_value());
  if (name) {
    // `assign` lets a nil remove what an earlier entry put under the name.
    table.assign(*name, std::move(value));
  } else {
    // A nil uses up its position, but does not remove what an earlier entry put there.
    if (!value.is_nil()) table.insert(next_position, std::move(value));
    // Thus `{[1] = "a", nil, "b"}` keeps "a" at 1 and puts "b" at 2.
    ++next_position;
  }
  return {};
}

auto LuaCursor::parse_keyed_entry(LuaTable& table) -> Parsed<> {
  take('[');
  QM_ASSIGN(const LuaValue written_key, parse_value());
  QM_TRY(expect(']'));
  QM_TRY(expect('='));
  QM_ASSIGN(LuaValue value, parse_value());

  // Checked only once the value has been read, so the error is placed after the entry.
  const auto key = written_key.as_key();
  if (!key) return syntax_error(why_no_key(written_key));
  table.assign(*key, std::move(value));
  return {};
}

/// Takes `name =`, or else nothing at all.
auto LuaCursor::parse_entry_name() -> Parsed<std::optional<std::string_view>> {
  if (!is_letter(peek()) && peek() != '_') return std::nullopt;
  const std::size_t start = position_;
  const auto name = take_while(is_word_character);
  QM_TRY(skip_blanks());
  // A second `=` would make this a comparison and not a name.
  if (peek(1) != '=' && take('=')) return name;
  // The word may be a value, as in `{true}`, so it is left for `parse_value` to read again.
  position_ = start;
  return std::nullopt;
}

auto LuaCursor::expect(char mark) -> Parsed<> {
  QM_TRY(skip_blanks());
  if (!take(mark)) return syntax_error(fmt::format("expected '{}'", mark));
  return {};
}

Failure<LuaError> LuaCursor::syntax_error(std::string_view problem) const {
  const auto before = text_.substr(0, position_);
  const auto line = 1 + static_cast<std::uint64_t>(std::ranges::count(before, '\n'));
  const std::size_t line_start = line == 1 ? 0 : before.rfind('\n') + 1;
  return {
      LuaError::located({std::string{source_name_}, line, 1 + position_ - line_start}, problem)};
}

}  // namespace qm
