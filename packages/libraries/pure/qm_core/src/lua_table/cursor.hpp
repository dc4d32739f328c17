#pragma once

#include "qm_core/lua_table.hpp"
#include "qm_core/text.hpp"

namespace qm {

/// One pass of recursive descent over the bytes. Every operation reads at the position and
/// advances it. Statements and tables are in parse.cpp, and what they consist of in tokens.cpp.
class LuaCursor {
 public:
  template <class T = void>
  using Parsed = Result<T, LuaError>;

  LuaCursor(std::string_view text, std::string_view source_name)
      : text_{text}, source_name_{source_name} {}

  Parsed<LuaGlobals> parse_globals();

 private:
  Parsed<std::string_view> parse_assignment_target();
  Parsed<LuaValue> parse_value();
  Parsed<LuaValue> parse_table();
  Parsed<> parse_entry(LuaTable& table, double& next_position);
  Parsed<> parse_keyed_entry(LuaTable& table);
  Parsed<std::optional<std::string_view>> parse_entry_name();
  Parsed<> expect(char mark);

  /// White space, comments and byte-order marks. Mostly there is only the first, which is inline.
  Parsed<> skip_blanks() {
    skip_spaces();
    if (peek() != '-' && peek() != byte_order_mark.front()) return {};
    return skip_comments();
  }
  void skip_spaces() {
    take_while([](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
  }
  Parsed<> skip_comments();

  bool match_keyword(std::string_view word);
  bool match_nil() { return match_keyword("nil"); }
  /// The level of the long bracket that opens here, if one does.
  [[nodiscard]] std::optional<std::size_t> long_bracket_level() const;
  Parsed<std::string_view> read_long_bracket(std::size_t level);
  Parsed<LuaValue> read_long_string();
  Parsed<LuaValue> read_quoted_string();
  Parsed<> read_escape(std::string& bytes);
  Parsed<> read_hex_escape(std::string& bytes);
  Parsed<> read_decimal_escape(std::string& bytes);
  Parsed<LuaValue> read_number_literal();
  std::optional<double> read_small_integer();
  std::optional<double> read_decimal();
  std::optional<double> read_number_word();

  /// Lines are counted only here, once.
  [[nodiscard]] Failure<LuaError> syntax_error(std::string_view problem) const;

  [[nodiscard]] bool at_end() const { return position_ == text_.size(); }
  [[nodiscard]] std::string_view rest() const { return text_.substr(position_); }
  /// NUL beyond the end.
  [[nodiscard]] char peek(std::size_t ahead = 0) const {
    return position_ + ahead < text_.size() ? text_[position_ + ahead] : '\0';
  }
  bool take(char expected) {
    if (peek() != expected) return false;
    ++position_;
    return true;
  }
  bool take(std::string_view expected) {
    if (!rest().starts_with(expected)) return false;
    position_ += expected.size();
    return true;
  }
  std::string_view take_while(std::predicate<char> auto belongs) {
    const std::size_t start = position_;
    std::size_t end = start;
    while (end < text_.size() && belongs(text_[end])) ++end;
    position_ = end;
    return {text_.data() + start, end - start};
  }

  std::string_view text_;
  std::string_view source_name_;
  std::size_t position_ = 0;
  std::size_t depth_ = 0;
};

}  // namespace qm
