#pragma once

// The values of a saved-variables file. One file can hold millions of them, nearly all in tables
// that are either a list or a record of a few short names, so those two are what is made cheap.

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace qm {

/// Names a table's entry. It only looks at its text: a table stores a copy. Numbers are equal by
/// value, so -0.0 is 0.0, and a key is never NaN.
using LuaKey = std::variant<std::string_view, double, bool>;

class LuaTable;

/// Nil, a boolean, a number, a string or a table, in 16 bytes. It owns all that it holds.
class LuaValue {
 public:
  LuaValue() = default;
  template <std::same_as<bool> Bool>
  explicit LuaValue(Bool value) : content_{value} {}
  explicit LuaValue(double number) : content_{number} {}
  explicit LuaValue(std::string_view text);
  explicit LuaValue(LuaTable table);

  [[nodiscard]] bool is_nil() const { return content_.index() == 0; }

  // Each gives nothing for a value of another kind.
  [[nodiscard]] std::optional<bool> as_bool() const { return copy_of<bool>(); }
  [[nodiscard]] std::optional<double> as_number() const { return copy_of<double>(); }
  [[nodiscard]] std::optional<std::string_view> as_string() const;
  [[nodiscard]] const LuaTable* as_table() const;
  /// Nothing for nil, NaN and tables.
  [[nodiscard]] std::optional<LuaKey> as_key() const;

  /// The value under `key`. It is nil when this is no table, so that look-ups can be chained:
  /// `database["journal"]["chars"]`.
  [[nodiscard]] const LuaValue& operator[](const LuaKey& key) const;

  static const LuaValue nil;

 private:
  /// Needs no allocation.
  struct ShortString {
    std::array<char, 7> bytes;
    std::uint8_t length;
  };
  using LongString = std::unique_ptr<const std::string>;
  using Table = std::unique_ptr<const LuaTable>;

  template <class T>
  [[nodiscard]] std::optional<T> copy_of() const {
    const T* value = std::get_if<T>(&content_);
    return value ? std::optional{*value} : std::nullopt;
  }

  std::variant<std::monostate, bool, double, ShortString, LongString, Table> content_;
};

/// A map in the order in which its keys first came. It never holds nil. Every operation on one key
/// takes constant time on average, whatever the keys.
class LuaTable {
 public:
  /// Nil for an absent key.
  [[nodiscard]] const LuaValue& get(const LuaKey& key) const;

  /// As in Lua: `remove` for nil, else `insert`.
  void assign(const LuaKey& key, LuaValue value);
  /// Gives the value that was there, or nil. A present key keeps its place, and a new one is last.
  LuaValue insert(const LuaKey& key, LuaValue value);
  /// Gives the value that was there, or nil. The other entries keep their order.
  LuaValue remove(const LuaKey& key);

  [[nodiscard]] std::size_t size() const { return size_; }
  /// In order, and valid until the table changes.
  [[nodiscard]] std::vector<std::pair<LuaKey, const LuaValue&>> entries() const;

  /// Gives back the room kept for further entries.
  void shrink_to_fit();

 private:
  struct Entry {
    LuaValue key;
    LuaValue value;
  };

  /// Open addressing, under a hash with random keys so that no file can aim at one slot.
  struct Index {
    static constexpr std::uint32_t vacant = UINT32_MAX;

    std::array<std::uint64_t, 2> hash_keys;
    std::vector<std::uint32_t> positions;  ///< In `entries_`.
  };

  [[nodiscard]] const LuaValue* find(const LuaKey& key) const;
  [[nodiscard]] LuaValue* find(const LuaKey& key);
  [[nodiscard]] const LuaValue* find_entry(const LuaKey& key) const;
  [[nodiscard]] std::size_t slot_of(const LuaKey& key) const;
  void append(const LuaKey& key, LuaValue value);
  void rebuild_index();

  // A removal leaves nil in its place, and nothing moves.
  std::vector<LuaValue> list_;    ///< The entries 1, 2, 3… that the table began with.
  std::vector<Entry> entries_;    ///< All that came after them.
  std::unique_ptr<Index> index_;  ///< Only once `entries_` is too long to be searched.
  std::size_t size_ = 0;
};

}  // namespace qm
