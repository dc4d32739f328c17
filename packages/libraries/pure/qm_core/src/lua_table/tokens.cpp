/*
 * Reads the single tokens of Lua text at a cursor: comments, keywords, strings and numbers. The
 * readers share `text_` and `position_`: `peek` only looks, while `take` and `take_while` move on
 * over what they match. Strings of either form end in `decode_text`, so a value holds valid UTF-8
 * whatever bytes were read. A number is tried as a small integer, then as hex, decimal and word,
 * and `position_` goes back to the start when none of them fits.
 */
#include <charconv>
#include <limits>

#include "lua_table/cursor.hpp"
#include "qm_core/numbers.hpp"
#include "qm_core/text.hpp"

namespace qm {
namespace {

LuaValue decode_text(std::string_view bytes) {
  return is_valid_utf8(bytes) ? LuaValue{bytes} : LuaValue{to_valid_utf8(bytes)};
}

/// What `c` stands for after a backslash, where that is a matter of this one byte.
char unescape(char c) {
  // The two strings match by position: 'n' is at 3 in the first, and the line feed is at 3 in the
  // second. A byte not listed, such as a quote or a backslash, stands for itself.
  const auto index = std::string_view{"abfnrtv"}.find(c);
  return index == std::string_view::npos ? c : "\a\b\f\n\r\t\v"[index];
}

/// Each byte as the character of that number, so that a cut through a character still gives text.
std::string excerpt(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes.substr(0, 20)) append_utf8(text, static_cast<unsigned char>(byte));
  return text;
}

}  // namespace

auto LuaCursor::skip_comments() -> Parsed<> {
  for (;;) {
    if (take("--")) {
      // The long form has to be tried before the rest of the line is dropped, since `--[[` may run
      // over many lines.
      if (const auto level = long_bracket_level()) {
        QM_TRY(read_long_bracket(*level));
      } else {
        take_while([](char c) { return c != '\n'; });
      }
    } else if (!take(byte_order_mark)) {
      // Spaces are skipped after a comment but not before the first one, so a caller has to be
      // past leading spaces already.
      return {};
    }
    skip_spaces();
  }
}

bool LuaCursor::match_keyword(std::string_view word) {
  // Looks at the character after the word first, so that `nilly` is not taken for `nil` and the
  // cursor stays put on a mismatch.
  return !is_word_character(peek(word.size())) && take(word);
}

// Strings.

std::optional<std::size_t> LuaCursor::long_bracket_level() const {
  // The level is the number of '=' between the two brackets: 0 for `[[`, 2 for `[==[`. Nothing is
  // taken, so the caller can still choose another reading.
  if (peek() != '[') return std::nullopt;
  std::size_t level = 0;
  while (peek(1 + level) == '=') ++level;
  return peek(1 + level) == '[' ? std::optional{level} : std::nullopt;
}

auto LuaCursor::read_long_bracket(std::size_t level) -> Parsed<std::string_view> {
  // Counts on `long_bracket_level` having found this level here, and steps over both brackets and
  // the signs between them. A line break right after them is not part of the body.
  position_ += level + 2;
  take('\r');
  take('\n');

  const std::size_t start = position_;
  for (;;) {
    take_while([](char c) { return c != ']'; });
    const auto body = text_.substr(start, position_ - start);
    if (!take(']')) break;
    // A mismatch leaves the next ']' unread, as it may begin the real end. At level 2, `a]=]==]`
    // fails on the first bracket with one sign, then closes on the second with the body `a]=`.
    if (take_while([](char c) { return c == '='; }).size() == level && take(']')) return body;
  }
  position_ = start;
  return syntax_error("unterminated long string or comment");
}

auto LuaCursor::read_long_string() -> Parsed<LuaValue> {
  const auto level = long_bracket_level();
  if (!level) return syntax_error("unexpected '['");
  QM_ASSIGN(const auto body, read_long_bracket(*level));
  return decode_text(body);
}

auto LuaCursor::read_quoted_string() -> Parsed<LuaValue> {
  // The cursor has to be on the opening quote. A string without escapes is decoded straight from
  // the source; only a backslash makes a separate buffer necessary.
  const char quote = text_[position_++];
  const auto is_plain = [quote](char c) { return c != quote && c != '\\' && c != '\n'; };
  const auto start = take_while(is_plain);
  if (take(quote)) return decode_text(start);

  std::string bytes{start};
  // Each turn takes one escape and the plain run after it. The loop ends without a closing quote
  // at a raw newline or at the end of the text, also when a backslash is the last byte.
  while (take('\\') && !at_end()) {
    QM_TRY(read_escape(bytes));
    bytes += take_while(is_plain);
    if (take(quote)) return decode_text(bytes);
  }
  return syntax_error(at_end() ? "unterminated string" : "newline inside a quoted string");
}

// The backslash is already taken and at least one character has to follow, since the last branch
// reads it without a test.
auto LuaCursor::read_escape(std::string& bytes) -> Parsed<> {
  if (is_digit(peek())) return read_decimal_escape(bytes);
  if (take('x')) return read_hex_escape(bytes);
  if (take('z')) {
    take_while([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
  } else if (take("\n\r") || take("\r\n") || take('\r')) {
    // A line break after a backslash becomes one '\n'. The two-byte forms are tried before the
    // lone '\r', or `\r\n` would count as two breaks. A lone '\n' reaches `unescape`, which
    // returns it unchanged.
    bytes += '\n';
  } else {
    bytes += unescape(text_[position_++]);
  }
  return {};
}

auto LuaCursor::read_hex_escape(std::string& bytes) -> Parsed<> {
  const auto high = hex_digit_value(peek());
  const auto low = hex_digit_value(peek(1));
  if (!high || !low) return syntax_error("bad \\x escape");
  position_ += 2;
  bytes += static_cast<char>(*high << 4 | *low);
  return {};
}

auto LuaCursor::read_decimal_escape(std::string& bytes) -> Parsed<> {
  int value = 0;
  // Stops after three digits, so `\0651` is the byte 65 followed by the character '1'.
  for (int count = 0; count < 3 && is_digit(peek()); ++count) {
    value = 10 * value + (text_[position_++] - '0');
  }
  if (value > 255) return syntax_error("decimal escape above 255");
  bytes += static_cast<char>(value);
  return {};
}

// Numbers.

auto LuaCursor::read_number_literal() -> Parsed<LuaValue> {
  if (const auto integer = read_small_integer()) return LuaValue{*integer};

  const std::size_t start = position_;
  const bool negative = take('-');
  if (negative) {
    QM_TRY(skip_blanks());
  } else {
    take('+');
  }
  // The sign is put on the finished double, so that `-0` gives negative zero.
  const auto with_sign = [&](double size) { return LuaValue{negative ? -size : size}; };

  if (take("0x") || take("0X")) {
    const auto digits = take_while(is_hex_digit);
    if (digits.empty()) {
      position_ = start;
      return syntax_error("bad hex number");
    }
    std::uint64_t integer = 0;
    // The digits are all hex by now, so the one way to fail is a value beyond 64 bits. Values
    // above 2^53 may be rounded by the cast to double.
    if (std::from_chars(digits.begin(), digits.end(), integer, 16).ec != std::errc{}) {
      return fail(LuaError::uint64_overflow());
    }
    return with_sign(static_cast<double>(integer));
  }
  if (const auto size = read_decimal()) return with_sign(*size);
  if (const auto size = read_number_word()) return with_sign(*size);

  position_ = start;
  return syntax_error(fmt::format("cannot parse value starting '{}'", excerpt(rest())));
}

/// Nearly every number in a file is a few digits and a comma, and exact without any conversion.
/// Takes such digits, or else nothing at all.
std::optional<double> LuaCursor::read_small_integer() {
  std::int64_t integer = 0;
  std::size_t length = 0;
  // Fifteen digits stay below 2^53, so the cast is exact. `123,` gives 123 and leaves the comma;
  // `12.5,` stops at the point and is left to `read_decimal`.
  for (; length < 15 && is_digit(peek(length)); ++length)
    integer = 10 * integer + peek(length) - '0';
  if (length == 0 || peek(length) != ',') return std::nullopt;
  position_ += length;
  return static_cast<double>(integer);
}

/// Takes a decimal number, or else nothing at all.
std::optional<double> LuaCursor::read_decimal() {
  std::size_t length = 0;
  for (char previous = 0;; ++length) {
    const char c = to_lower(peek(length));
    // A sign belongs to the number only right after an 'e': all of `1e-5` is measured, but just
    // the `1` of `1-5`. Malformed runs such as `1.2.3` pass this loop and are refused by
    // `try_parse_double`.
    const bool signs_exponent = previous == 'e' && (c == '+' || c == '-');
    if (!is_digit(c) && c != '.' && c != 'e' && !signs_exponent) break;
    previous = c;
  }
  const auto number = try_parse_double(rest().substr(0, length));
  if (number) position_ += length;
  return number;
}

/// The ways in which C libraries print what is not a finite number.
std::optional<double> LuaCursor::read_number_word() {
  // The word is taken even when it matches nothing, so the caller has to put the cursor back.
  const auto word =
      to_lower(take_while([](char c) { return is_word_character(c) || c == '#' || c == '.'; }));
  if (word.starts_with("inf")) return std::numeric_limits<double>::infinity();
  if (word.starts_with("nan") || word.contains("#ind") || word.contains("#qnan")) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return std::nullopt;
}

}  // namespace qm
