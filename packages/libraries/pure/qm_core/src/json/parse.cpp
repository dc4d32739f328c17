/*
 * Reads JSON text into a tree of `Value`, by recursive descent in one pass. `document` asks
 * `value` for the outermost value, `content` picks a method by the first byte, and `array` and
 * `object` come back to `value` through `items`. They share one offset, which each method leaves
 * just past what it has read, and a line count that `skip_white_space` keeps up. A failure travels
 * up as a result, and each level that drops a half-built value or key first passes it to `scrap`.
 */
#include <algorithm>

#include "qm_core/json.hpp"
#include "qm_core/text.hpp"

namespace qm::json {
namespace {

template <class T>
using Parsed = Result<T, Error>;

/// Of a number that no `double` holds: whether it is too near to zero, rather than too far from it.
bool is_tiny(std::string_view literal) {
  const auto pieces = split(literal, "eE");
  const auto mantissa = pieces.front();
  // The power is the place of the point minus that of the first nonzero digit, plus the exponent.
  // `0.001e-400` gives 1 - 4 - 400 = -403, so it is tiny, while `1e999` has no point, counts its
  // end instead and gives 1 - 0 + 999 = 1000. A minus sign shifts both places alike and cancels
  // out.
  const auto point = std::min(mantissa.find('.'), mantissa.size());
  auto power =
      static_cast<double>(point) - static_cast<double>(mantissa.find_first_of("123456789"));
  if (pieces.size() > 1) {
    double exponent = 0;
    // A sign resets the sum to 0 before the digits begin. The sum is a `double`, so an exponent of
    // any length grows towards infinity instead of overflowing.
    for (const char c : pieces.back()) exponent = is_digit(c) ? 10 * exponent + (c - '0') : 0;
    power += pieces.back().starts_with('-') ? -exponent : exponent;
  }
  return power < 0;
}

// The two overloads let `scrap` take either a bare key or a whole value.
void discard(std::string& text, TextAction action) { action(text); }
void discard(Value& value, TextAction action) { for_each_text(value, action); }

class Parser {
 public:
  Parser(std::string_view text, TextAction on_failure) : text_{text}, on_failure_{on_failure} {}

  Parsed<Value> document() {
    QM_ASSIGN(Value result, value(0));
    skip_white_space();
    // The value is complete here, but the failure drops it, so its texts are handed over as well.
    if (!at_end()) return scrap(result, error("trailing characters"));
    return result;
  }

 private:
  Parsed<Value> value(std::size_t depth) {
    skip_white_space();
    if (at_end()) return error("EOF while parsing a value");
    // Taken before the content is read, because a line feed inside a list or object moves the line
    // count on.
    const Position first = position_of(offset_);
    QM_ASSIGN(Value result, content(depth));
    result.first = first;
    // The content ends just before the offset, and no white space after it has been skipped yet,
    // so its last byte is still on the current line.
    result.last = position_of(offset_ - 1);
    return result;
  }

  Parsed<Value> content(std::size_t depth) {
    switch (peek()) {
      // Only lists and objects add to the depth, so it counts the brackets that are open.
      case '[': return array(depth + 1);
      case '{': return object(depth + 1);
      case 'n': return keyword("null", nullptr);
      case 't': return keyword("true", true);
      case 'f': return keyword("false", false);
      case '"': return string();
      default: return peek() == '-' || is_digit(peek()) ? number() : error("expected value");
    }
  }

  Parsed<Value> keyword(std::string_view word, Value meaning) {
    for (const char letter : word) {
      // `nul` at the end of the text is reported as cut off, but `nux` as a wrong word.
      if (at_end()) return error("EOF while parsing a value");
      if (!take(letter)) return error("expected ident");
    }
    return meaning;
  }

  Parsed<Value> array(std::size_t depth) {
    Value result{Array{}};
    auto& elements = *result.as<Array>();
    // Elements are built inside `result`, so that on a failure `scrap` reaches the texts of all
    // those already finished.
    auto read = items(depth, ']', "EOF while parsing a list", [&]() -> Parsed<void> {
      QM_ASSIGN(elements.emplace_back(), value(depth));
      return {};
    });
    if (!read) return scrap(result, fail(std::move(read).error()));
    return result;
  }

  Parsed<Value> object(std::size_t depth) {
    constexpr std::string_view cut_off = "EOF while parsing an object";
    Value result{Object{}};
    auto& members = *result.as<Object>();
    auto read = items(depth, '}', cut_off, [&]() -> Parsed<void> {
      if (peek() != '"') return error("key must be a string");
      QM_ASSIGN(std::string key, string());
      skip_white_space();
      // Until its value has been read, the key belongs to no member and `result` does not cover
      // it, so both failures from here on scrap it separately.
      if (!take(':')) return scrap(key, error(at_end() ? cut_off : "expected `:`"));
      auto member = value(depth);
      if (!member) return scrap(key, fail(std::move(member).error()));
      // Duplicate names are all kept, in the order of the text. `Value::find` picks among them.
      members.emplace_back(std::move(key), *std::move(member));
      return {};
    });
    if (!read) return scrap(result, fail(std::move(read).error()));
    return result;
  }

  /// The brackets and commas that lists and objects share.
  Parsed<void> items(std::size_t depth, char closing, std::string_view cut_off, auto read_item) {
    // Checked before the bracket is taken, so the error points at the bracket, and recursion stays
    // bounded however deep the text nests.
    if (depth > max_depth) return error("recursion limit exceeded");
    ++offset_;
    for (bool is_first = true;; is_first = false) {
      skip_white_space();
      if (at_end()) return error(cut_off);
      // Tried before any comma, which lets an empty list through. In `[1,]` the second round takes
      // the comma, then sees the bracket and reports a trailing comma.
      if (take(closing)) return {};
      if (!is_first) {
        if (!take(',')) return error(fmt::format("expected `,` or `{}`", closing));
        skip_white_space();
        if (at_end()) return error("EOF while parsing a value");
        if (peek() == closing) return error("trailing comma");
      }
      QM_TRY(read_item());
    }
  }

  Parsed<Value> number() {
    const auto start = offset_;
    take('-');
    // A leading zero must stand alone before the point or exponent: `0.5` passes and `01` does
    // not.
    if (take('0')) {
      if (is_digit(peek())) return error("invalid number");
    } else {
      QM_TRY(digits());
    }
    if (take('.')) QM_TRY(digits());
    if (take('e') || take('E')) {
      if (!take('-')) take('+');
      QM_TRY(digits());
    }

    const auto literal = text_.substr(start, offset_ - start);
    // The order decides the type. Integers from 0 up become unsigned and negative ones signed.
    // `-0` is refused by both and becomes the `double` -0.0, which keeps its sign. An integer too
    // large for either, such as 18446744073709551616, becomes a `double` too.
    if (const auto integer = parse_number<std::uint64_t>(literal)) return *integer;
    if (const auto integer = parse_number<std::int64_t>(literal); integer && *integer < 0)
      return *integer;
    if (const auto real = parse_number<double>(literal)) return *real;
    // The conversion fails alike for numbers too large and too small, so the literal itself must
    // tell them apart. `1e-400` is read as zero and `1e400` is an error.
    if (is_tiny(literal)) return 0.0;
    // Puts the error at the start of the number instead of its end.
    offset_ = start;
    return error("number out of range");
  }

  Parsed<void> digits() {
    if (!is_digit(peek())) return error(at_end() ? "EOF while parsing a value" : "invalid number");
    while (is_digit(peek())) ++offset_;
    return {};
  }

  Parsed<std::string> string() {
    ++offset_;
    std::string result;
    // With room for the whole literal, appending never moves the text to another buffer, which
    // would leave a copy behind that `scrap` cannot reach.
    result.reserve(literal_length());
    if (auto read = string_into(result); !read) return scrap(result, fail(std::move(read).error()));
    return result;
  }

  /// Reads the rest of a text, after its opening quotation mark.
  Parsed<void> string_into(std::string& result) {
    for (;;) {
      const auto rest = text_.substr(offset_);
      // The byte is taken as unsigned, since those from 0x80 up could otherwise be negative and
      // pass for control characters.
      const std::string_view plain{rest.begin(), std::ranges::find_if(rest, [](unsigned char c) {
                                     return c == '"' || c == '\\' || c < 0x20;
                                   })};
      // A run that reaches the end of the text is not checked, because the string is then
      // unterminated and fails below with that message. The stops are all ASCII, so no valid
      // multi-byte character is split between two runs.
      if (plain.size() < rest.size() && !is_valid_utf8(plain)) {
        return error("invalid unicode code point");
      }
      result += plain;
      offset_ += plain.size();

      if (at_end()) return error("EOF while parsing a string");
      if (take('"')) return {};
      if (!take('\\')) {
        return error(R"(control character (\u0000-\u001F) found while parsing a string)");
      }
      QM_ASSIGN(const char32_t character, escape());
      append_utf8(result, character);
    }
  }

  /// From the opening quotation mark to the closing one, or to the end. The text is never longer.
  [[nodiscard]] std::size_t literal_length() const {
    // Adding 2 jumps over a backslash and the byte it escapes, so an escaped quotation mark does
    // not end the search. For `a\"b"` it stops at 1, goes on from 3 and finds the end at 4, enough
    // for the three bytes of the result.
    for (auto end = offset_;; end += 2) {
      end = text_.find_first_of("\"\\", end);
      if (end == std::string_view::npos) return text_.size() - offset_;
      if (text_[end] == '"') return end - offset_;
    }
  }

  /// After a backslash.
  Parsed<char32_t> escape() {
    // The two tables run in parallel: the index of a letter is that of its meaning.
    constexpr std::string_view letters = "\"\\/bfnrt";
    constexpr std::u32string_view meanings = U"\"\\/\b\f\n\r\t";
    if (at_end()) return error("EOF while parsing a string");
    if (const auto index = letters.find(peek()); index != std::string_view::npos) {
      ++offset_;
      return meanings[index];
    }
    if (!take('u')) return error("invalid escape");

    QM_ASSIGN(const char32_t high, code_unit());
    if ((high & 0xF800) != 0xD800) return high;
    // From 0xDC00 up it is the second half of a pair, which cannot come first.
    if (high >= 0xDC00) return error("lone leading surrogate in hex escape");
    if (!take('\\') || !take('u')) {
      return error(at_end() ? "EOF while parsing a string" : "unexpected end of hex escape");
    }
    QM_ASSIGN(const char32_t low, code_unit());
    if ((low & 0xFC00) != 0xDC00) return error("lone leading surrogate in hex escape");
    return 0x10000 + ((high & 0x3FF) << 10 | (low & 0x3FF));
  }

  Parsed<char32_t> code_unit() {
    char32_t unit = 0;
    // The offset moves with each digit, so an error points at the character that is not one.
    for (int i = 0; i < 4; ++i, ++offset_) {
      const auto digit = hex_digit_value(peek());
      if (!digit) return error(at_end() ? "EOF while parsing a string" : "invalid escape");
      unit = unit << 4 | *digit;
    }
    return unit;
  }

  /// A line feed can stand nowhere else in valid JSON, so this is where lines are counted.
  void skip_white_space() {
    for (;;) {
      if (take('\n')) {
        ++line_;
        line_start_ = offset_;
      } else if (!take(' ') && !take('\t') && !take('\r')) {
        return;
      }
    }
  }

  [[nodiscard]] bool at_end() const { return offset_ == text_.size(); }
  // NUL stands for the end, but the text may also hold a NUL, so callers ask `at_end` before they
  // word an error.
  [[nodiscard]] char peek() const { return at_end() ? '\0' : text_[offset_]; }

  bool take(char expected) {
    if (peek() != expected) return false;
    ++offset_;
    return true;
  }

  // Columns count bytes from 1. The offset must lie on the current line, as the start of no other
  // line is kept.
  [[nodiscard]] Position position_of(std::size_t offset) const {
    return {line_, static_cast<std::uint32_t>(offset - line_start_ + 1)};
  }

  Failure<Error> error(std::string_view message) const {
    return {{std::string{message}, position_of(offset_)}};
  }

  /// Passes a failure on, once the texts of what was built for it are handed to `on_failure_`.
  /// Only a failure pays for this.
  Failure<Error> scrap(auto& built, Failure<Error> failure) const {
    if (on_failure_) discard(built, on_failure_);
    return failure;
  }

  std::string_view text_;
  // May be empty, in which case `scrap` only passes the failure on.
  TextAction on_failure_;
  std::size_t offset_ = 0;
  std::size_t line_start_ = 0;
  std::uint32_t line_ = 1;
};

}  // namespace

Result<Value, Error> parse(std::string_view text, TextAction on_failure) {
  return Parser{text, on_failure}.document();
}

}  // namespace qm::json
