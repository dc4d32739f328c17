/*
 * Checks, repairs and converts text: UTF-8, UTF-16, hex, Base64 and percent escapes, with
 * splitting and trimming besides. Reading UTF-8 rests on `decode`, which takes one step and
 * reports its length even for bad bytes; writing it rests on `append_utf8`. The hex and Base64
 * decoders give nothing for malformed input, whereas `percent_decode` copies a bad escape as it
 * stands. The functions keep no state between calls.
 */
#include "qm_core/text.hpp"

#include <array>
#include <cstdint>

namespace qm {
namespace {

constexpr char32_t replacement_character = 0xFFFD;

// `to_utf16` allows surrogates because `from_utf16` writes an unpaired one as three bytes; that
// way it survives the trip there and back.
enum class Surrogates { refused, allowed };

/// One step through UTF-8: a character, or a maximal ill-formed sequence.
struct Decoded {
  std::optional<char32_t> character;
  // At least 1 even when there is no character, so a loop that steps by it always ends.
  std::size_t length;
};

Decoded decode(std::string_view bytes, Surrogates surrogates = Surrogates::refused) {
  // `bytes` must not be empty.
  const auto lead = static_cast<unsigned char>(bytes.front());
  if (lead < 0x80) return {lead, 1};
  // These bytes cannot start a character: followers, the leads 0xC0 and 0xC1 of overlong forms,
  // and leads past U+10FFFF.
  if (lead < 0xC2 || lead > 0xF4) return {std::nullopt, 1};

  // The range of the second byte rules out overlong forms, surrogates and values past U+10FFFF.
  unsigned lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned highest = lead == 0xF4 ? 0x8F : 0xBF;
  if (lead == 0xED && surrogates == Surrogates::refused) highest = 0x9F;

  const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // Strips the length marks from the lead: for 0xE2 the length is 3, the mask 0x0F, and 2 remains.
  char32_t character = lead & (0x7FU >> length);
  for (std::size_t i = 1; i < length; ++i) {
    // A missing byte counts as 0, which is outside every range. So E2 82 at the end of the text is
    // one bad sequence of length 2.
    const unsigned byte = i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
    if (byte < lowest || byte > highest) return {std::nullopt, i};
    character = character << 6 | (byte & 0x3F);
    // Only the second byte has a narrower range; the rest may be any follower.
    lowest = 0x80;
    highest = 0xBF;
  }
  return {character, length};
}

/// The length of the longest well-formed start of `bytes`.
std::size_t valid_length(std::string_view bytes) {
  std::size_t position = 0;
  while (position < bytes.size()) {
    // ASCII is passed over here without the cost of a `decode`.
    if (static_cast<unsigned char>(bytes[position]) < 0x80) {
      ++position;
      continue;
    }
    const auto [character, length] = decode(bytes.substr(position));
    if (!character) break;
    position += length;
  }
  return position;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || (c >= 0x2000 && c <= 0x200A) ||
         std::u32string_view{U" \u0085\u00A0\u1680\u2028\u2029\u202F\u205F\u3000"}.contains(c);
}

std::string_view alphabet_of(Base64 form) {
  return form == Base64::url ? "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
                             : "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

}  // namespace

std::string to_lower(std::string_view text) {
  std::string lower{text};
  for (char& c : lower) c = to_lower(c);
  return lower;
}

bool equal_ignoring_case(std::string_view left, std::string_view right) {
  return std::ranges::equal(left, right, [](char a, char b) { return to_lower(a) == to_lower(b); });
}

std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  // Gives at least one piece, even for empty text, and an empty piece between neighbouring
  // separators: "a,,b" makes three. The pieces are views into `text`, which has to outlive them.
  for (;;) {
    const auto end = text.find_first_of(separators);
    pieces.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

std::string concatenate(std::initializer_list<std::string_view> texts) {
  std::size_t length = 0;
  for (const auto text : texts) length += text.size();
  std::string joined;
  joined.reserve(length);
  for (const auto text : texts) joined += text;
  return joined;
}

bool is_valid_utf8(std::string_view bytes) { return valid_length(bytes) == bytes.size(); }

std::string to_valid_utf8(std::string_view bytes) {
  auto valid = valid_length(bytes);
  std::string text;
  // Each replacement takes three bytes, in place of at least one.
  text.reserve(valid + 3 * (bytes.size() - valid));
  // Good runs and bad sequences take turns. `valid_length` stopped at a bad sequence, so `decode`
  // gives the number of bytes that one replacement stands for: "a", 0xFF, "b" becomes "a", U+FFFD,
  // "b".
  for (;;) {
    text += bytes.substr(0, valid);
    bytes.remove_prefix(valid);
    if (bytes.empty()) return text;
    append_utf8(text, replacement_character);
    bytes.remove_prefix(decode(bytes).length);
    valid = valid_length(bytes);
  }
}

void append_utf8(std::string& text, char32_t code_point) {
  constexpr std::array<char32_t, 4> lead_marks{0x00, 0xC0, 0xE0, 0xF0};
  std::size_t followers = code_point < 0x80      ? 0
                          : code_point < 0x800   ? 1
                          : code_point < 0x10000 ? 2
                                                 : 3;
  // U+20AC has two followers: the lead is 0xE0 | 2 = 0xE2, then come 0x82 and 0xAC. The value is
  // not checked, so surrogates are written like any other character.
  text += static_cast<char>(lead_marks[followers] | code_point >> (6 * followers));
  while (followers-- > 0) text += static_cast<char>(0x80 | (code_point >> (6 * followers) & 0x3F));
}

std::string_view trim(std::string_view text) {
  // Both ends start at the size, so text of nothing but white space gives an empty view.
  // Ill-formed bytes count as text and are kept.
  std::size_t begin = text.size();
  std::size_t end = text.size();
  for (std::size_t position = 0; position < text.size();) {
    const auto [character, length] = decode(text.substr(position));
    if (!character || !is_white_space(*character)) {
      begin = std::min(begin, position);
      end = position + length;
    }
    position += length;
  }
  return text.substr(begin, end - begin);
}

std::string from_utf16(std::u16string_view units) {
  std::string text;
  text.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t character = units[i];
    // Joins a high and a low surrogate: D83D DE00 gives 0x10000 + (0x3D << 10 | 0x200) = 0x1F600.
    // An unpaired one goes on as it is.
    if ((character & 0xFC00) == 0xD800 && i + 1 < units.size() &&
        (units[i + 1] & 0xFC00) == 0xDC00) {
      character = 0x10000 + ((character & 0x3FF) << 10 | (units[++i] & 0x3FFU));
    }
    append_utf8(text, character);
  }
  return text;
}

std::u16string to_utf16(std::string_view text) {
  std::u16string units;
  units.reserve(text.size());
  while (!text.empty()) {
    const auto [decoded, length] = decode(text, Surrogates::allowed);
    const char32_t character = decoded.value_or(replacement_character);
    if (character < 0x10000) {
      units += static_cast<char16_t>(character);
    } else {
      units += static_cast<char16_t>(0xD800 | (character - 0x10000) >> 10);
      // Subtracting 0x10000 would not change the low ten bits, so it is left out here.
      units += static_cast<char16_t>(0xDC00 | (character & 0x3FF));
    }
    text.remove_prefix(length);
  }
  return units;
}

std::string hex_encode(std::string_view bytes) {
  constexpr std::string_view digits = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    // `char` may be signed; without the cast, a byte from 0x80 up would give a negative index.
    text += digits[static_cast<unsigned char>(byte) >> 4];
    text += digits[static_cast<unsigned char>(byte) & 0xF];
  }
  return text;
}

std::optional<std::string> hex_decode(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const auto high = hex_digit_value(text[i]);
    const auto low = hex_digit_value(text[i + 1]);
    if (!high || !low) return std::nullopt;
    bytes += static_cast<char>(*high << 4 | *low);
  }
  return bytes;
}

std::string base64_encode(std::string_view bytes, Base64 form) {
  const auto alphabet = alphabet_of(form);
  std::string text;
  // The URL form has no padding: one byte takes two characters there and four in the standard
  // form.
  text.reserve(form == Base64::url ? (bytes.size() * 4 + 2) / 3 : (bytes.size() + 2) / 3 * 4);
  std::uint32_t bits = 0;
  int pending = 0;
  for (const char byte : bytes) {
    bits = bits << 8 | static_cast<unsigned char>(byte);
    // `pending` counts the bits not yet written, and at most four remain after each byte. Older
    // bits stay in `bits`, but the mask hides them.
    for (pending += 8; pending >= 6; pending -= 6) text += alphabet[bits >> (pending - 6) & 0x3F];
  }
  // The remaining bits are filled up with zeros on the right: "M" is 010011 01, which gives 'T',
  // then 010000 as 'Q', and "TQ==" once padded.
  if (pending > 0) text += alphabet[bits << (6 - pending) & 0x3F];
  while (form == Base64::standard && text.size() % 4 != 0) text += '=';
  return text;
}

std::optional<std::string> base64_decode(std::string_view text, Base64 form) {
  const auto alphabet = alphabet_of(form);
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3 + 2);
  std::size_t bits = 0;
  int pending = 0;
  for (const char digit : text.substr(0, text.find('='))) {
    const auto value = alphabet.find(digit);
    if (value == std::string_view::npos) return std::nullopt;
    bits = bits << 6 | value;
    // The cast keeps the low eight bits, so bits already written out do no harm.
    for (pending += 6; pending >= 8; pending -= 8)
      bytes += static_cast<char>(bits >> (pending - 8));
  }
  // Writing it again settles the padding and the unused bits in one test.
  if (base64_encode(bytes, form) != text) return std::nullopt;
  return bytes;
}

std::string percent_decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  while (!text.empty()) {
    // Without two hex digits after it, a '%' stays as it is, so "100%" is unchanged. The output is
    // not read again: "%2541" gives "%41". The bytes need not be valid UTF-8.
    const auto escaped =
        text.starts_with('%') && text.size() >= 3 ? hex_decode(text.substr(1, 2)) : std::nullopt;
    bytes += escaped ? escaped->front() : text.front();
    text.remove_prefix(escaped ? 3 : 1);
  }
  return bytes;
}

}  // namespace qm
