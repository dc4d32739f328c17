#pragma once

// Text is UTF-8 in a `std::string`, and bytes travel in the same type.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// ASCII, whatever the locale.

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool is_word_character(char c) { return is_letter(c) || is_digit(c) || c == '_'; }
constexpr char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

constexpr std::optional<unsigned> hex_digit_value(char c) {
  if (is_digit(c)) return static_cast<unsigned>(c - '0');
  if (to_lower(c) >= 'a' && to_lower(c) <= 'f')
    return static_cast<unsigned>(to_lower(c) - 'a' + 10);
  return std::nullopt;
}
constexpr bool is_hex_digit(char c) { return hex_digit_value(c).has_value(); }

/// Whether `text` is exactly `length` hex digits of either case.
constexpr bool is_hex(std::string_view text, std::size_t length) {
  return text.size() == length && std::ranges::all_of(text, is_hex_digit);
}

[[nodiscard]] std::string to_lower(std::string_view text);
[[nodiscard]] bool equal_ignoring_case(std::string_view left, std::string_view right);

/// The pieces between any of `separators`, empty ones included.
[[nodiscard]] std::vector<std::string_view> split(std::string_view text,
                                                  std::string_view separators);

/// The texts one after another, written into a buffer sized for them all at once. It never
/// outgrows a buffer, so a secret among them leaves only the one copy for its caller to wipe.
[[nodiscard]] std::string concatenate(std::initializer_list<std::string_view> texts);

/// The decimal number that the whole of `text` is, if a `Number` holds it.
template <class Number>
[[nodiscard]] std::optional<Number> parse_number(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  if (error != std::errc{} || end != text.end()) return std::nullopt;
  return number;
}

// UTF-8.

inline constexpr std::string_view byte_order_mark = "\uFEFF";

[[nodiscard]] bool is_valid_utf8(std::string_view bytes);

/// Replaces each maximal ill-formed sequence by U+FFFD.
///
/// This and the encodings below size their result before they write it, and never outgrow it: a
/// secret that passes through them is left in that one buffer, which its caller wipes.
[[nodiscard]] std::string to_valid_utf8(std::string_view bytes);

void append_utf8(std::string& text, char32_t code_point);

/// Without the Unicode white space at either end.
[[nodiscard]] std::string_view trim(std::string_view text);

/// Windows allows a lone surrogate in a name. It travels as the three bytes that UTF-8 would give
/// it, so every name survives the round trip although it is not valid text.
[[nodiscard]] std::string from_utf16(std::u16string_view units);
[[nodiscard]] std::u16string to_utf16(std::string_view text);

// Encodings of bytes as text.

/// Two lower-case digits a byte.
[[nodiscard]] std::string hex_encode(std::string_view bytes);
/// Accepts either case.
[[nodiscard]] std::optional<std::string> hex_decode(std::string_view text);

enum class Base64 {
  standard,  ///< With "+", "/" and padding.
  url,       ///< With "-", "_" and no padding.
};
[[nodiscard]] std::string base64_encode(std::string_view bytes, Base64 form = Base64::standard);
/// Accepts exactly what `base64_encode` writes.
[[nodiscard]] std::optional<std::string> base64_decode(std::string_view text,
                                                       Base64 form = Base64::standard);

/// Turns each "%" with two hex digits into its byte and keeps everything else.
[[nodiscard]] std::string percent_decode(std::string_view text);

}  // namespace qm
