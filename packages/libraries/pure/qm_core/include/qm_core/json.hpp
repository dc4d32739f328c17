#pragma once

// JSON text, strictly as RFC 8259 has it. "qm_core/json_read.hpp" turns values into records.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "qm_core/named_enum.hpp"
#include "qm_core/result.hpp"

namespace qm::json {

/// A place in a text, counted from 1, the column in bytes. A value made in code has line 0.
struct Position {
  std::uint32_t line = 0;
  std::uint32_t column = 0;
};

struct Error {
  std::string message;
  Position position;

  /// "{message} at line {} column {}", or the message alone where there is no text.
  [[nodiscard]] std::string fmt() const;
};

class Value;
using Array = std::vector<Value>;
using Member = std::pair<std::string, Value>;
/// Members in the order written, repeats included.
using Object = std::vector<Member>;

/// A record that gives its own JSON form.
template <class T>
concept Serializable = requires(const T& record) { record.serialize(); };

/// Any JSON value. It converts from whatever has an evident JSON form, so a record's writer reads
///
///     return json::Object{{"sha256", sha256}, {"bytes", bytes}};
class Value {
 public:
  /// Integers are exact: `std::int64_t` holds the negative ones and `std::uint64_t` the others.
  using Content = std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double,
                               std::string, Array, Object>;

  Value() = default;
  Value(std::nullptr_t) {}
  template <std::same_as<bool> Bool>
  Value(Bool value) : content_{value} {}
  template <std::integral Integer>
    requires(!std::same_as<Integer, bool>)
  Value(Integer value) : content_{static_cast<std::uint64_t>(value)} {
    if (std::cmp_less(value, 0)) content_ = static_cast<std::int64_t>(value);
  }
  Value(double value) : content_{value} {}
  Value(std::string text) : content_{std::move(text)} {}
  Value(std::string_view text) : content_{std::string{text}} {}
  Value(const char* text) : content_{std::string{text}} {}
  Value(Array elements) : content_{std::move(elements)} {}
  Value(Object members) : content_{std::move(members)} {}

  template <NamedEnum Enum>
  Value(Enum value) : Value(to_text(value)) {}
  template <Serializable Record>
  Value(const Record& record) : Value(record.serialize()) {}
  template <class T>
  Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value()) {}
  template <class T>
  Value(const std::vector<T>& list) : Value(Array(list.begin(), list.end())) {}
  template <class T, class Order>
  Value(const std::map<std::string, T, Order>& map) : Value(Object(map.begin(), map.end())) {}

  [[nodiscard]] const Content& content() const { return content_; }
  [[nodiscard]] bool is_null() const { return as<std::nullptr_t>() != nullptr; }

  /// The content if it is a `T`, else null.
  template <class T>
  [[nodiscard]] const T* as() const {
    return std::get_if<T>(&content_);
  }
  template <class T>
  [[nodiscard]] T* as() {
    return std::get_if<T>(&content_);
  }

  /// The last member of that name, or null if there is none or this is no object.
  [[nodiscard]] const Value* find(std::string_view name) const;

  /// Compares contents; where they stood does not count.
  bool operator==(const Value& other) const;

  Position first;  ///< Where the value began in the parsed text.
  Position last;   ///< Where its last byte stood.

 private:
  Content content_;
};

inline constexpr std::size_t max_depth = 128;

/// Something done to a text in place, such as wiping it.
using TextAction = void (*)(std::string& text);

/// Calls `action` on every text in `value`, the names of members included.
void for_each_text(Value& value, TextAction action);

/// Reads exactly one value, with nothing but white space around it. Each text is given its size
/// once, so a secret in one leaves no copy behind in a buffer that it outgrew. A reading that fails
/// calls `on_failure`, if given, on every text that it had read, whole or in part, before it frees
/// them: so secrets can be wiped from an answer that is not JSON after all.
[[nodiscard]] Result<Value, Error> parse(std::string_view text, TextAction on_failure = nullptr);

enum class Layout {
  compact,  ///< No white space. Signatures and digests depend on these exact bytes.
  pretty,   ///< One member or element a line, indented by two spaces, no final line feed.
};

/// Escapes the quotation mark, the backslash and control characters, and nothing else. Fails only
/// on a string that is not Unicode, which a path from the file system can be.
[[nodiscard]] Result<std::string> write(const Value& value, Layout layout = Layout::compact);

}  // namespace qm::json
