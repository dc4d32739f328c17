/*
 * Writes a `Value` as JSON into one growing string. The type that a value holds selects an
 * overload of `append`, and lists and objects go through `append_items`, which calls `append` for
 * each item and tracks the depth for indentation. UTF-8 is checked once, on the finished text, so
 * one bad byte in any string or name fails the whole write.
 */
#include <cmath>

#include "qm_core/json.hpp"
#include "qm_core/text.hpp"

namespace qm::json {
namespace {

class Writer {
 public:
  explicit Writer(Layout layout) : layout_{layout} {}

  // Moves the text out, so a writer serves for one document.
  std::string document(const Value& value) && {
    append(value);
    return std::move(text_);
  }

 private:
  void append(const Value& value) {
    std::visit([this](const auto& content) { append(content); }, value.content());
  }

  void append(std::nullptr_t) { text_ += "null"; }
  void append(std::integral auto value) { text_ += fmt::format("{}", value); }

  void append(double value) {
    // JSON has no infinity or NaN, so both become `null`, whose letters also keep the fraction
    // below from being added.
    const auto digits = std::isfinite(value) ? fmt::format("{}", value) : "null";
    text_ += digits;
    // Without the fraction it would be read back as an integer.
    if (digits.find_first_not_of("-0123456789") == std::string::npos) text_ += ".0";
  }

  void append(const std::string& text) {
    text_ += '"';
    for (const char c : text) {
      switch (c) {
        case '"': text_ += "\\\""; break;
        case '\\': text_ += "\\\\"; break;
        case '\b': text_ += "\\b"; break;
        case '\t': text_ += "\\t"; break;
        case '\n': text_ += "\\n"; break;
        case '\f': text_ += "\\f"; break;
        case '\r': text_ += "\\r"; break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            text_ += "\\u00" + hex_encode({&c, 1});
          } else {
            text_ += c;
          }
      }
    }
    text_ += '"';
  }

  void append(const Member& member) {
    append(member.first);
    text_ += layout_ == Layout::pretty ? ": " : ":";
    append(member.second);
  }

  void append(const Array& elements) { append_items('[', elements, ']'); }
  void append(const Object& members) { append_items('{', members, '}'); }

  void append_items(char opening, const auto& items, char closing) {
    text_ += opening;
    ++depth_;
    for (const auto& item : items) {
      // Comparing addresses finds the first item, even when others equal it.
      if (&item != &items.front()) text_ += ',';
      break_line();
      append(item);
    }
    --depth_;
    // An empty list or object stays `[]` or `{}` in either layout.
    if (!items.empty()) break_line();
    text_ += closing;
  }

  void break_line() {
    if (layout_ == Layout::pretty) text_.append("\n").append(2 * depth_, ' ');
  }

  Layout layout_;
  std::size_t depth_ = 0;
  std::string text_;
};

}  // namespace

Result<std::string> write(const Value& value, Layout layout) {
  auto text = Writer{layout}.document(value);
  if (!is_valid_utf8(text)) return fail("path contains invalid UTF-8 characters");
  return text;
}

}  // namespace qm::json
