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

/// Nil, a boolean, a number, a string or a table. It owns all that it holds.
class LuaValue {
 public:
  LuaValue() = default;
  template <std::same_as<bool> Bool>
  explicit LuaValue(Bool value) : bits_{box(Kind::boolean, value)} {}
  explicit LuaValue(double number);
  explicit LuaValue(std::string_view text);
  explicit LuaValue(LuaTable table);

  LuaValue(LuaValue&& other) noexcept { std::swap(bits_, other.bits_); }
  LuaValue& operator=(LuaValue other) noexcept {
    std::swap(bits_, other.bits_);
    return *this;
  }
  ~LuaValue() {
    if (kind() >= Kind::long_string) release();
  }

  [[nodiscard]] bool is_nil() const { return kind() == Kind::nil; }

  // Each gives nothing for a value of another kind.
  [[nodiscard]] std::optional<bool> as_bool() const;
  [[nodiscard]] std::optional<double> as_number() const;
  [[nodiscard]] std::optional<std::string_view> as_string() const;
  [[nodiscard]] const LuaTable* as_table() const;
  /// Nothing for nil, NaN and tables.
  [[nodiscard]] std::optional<LuaKey> as_key() const;

  /// The value under `key`. It is nil when this is no table, so that look-ups can be chained:
  /// `database["journal"]["chars"]`.
  [[nodiscard]] const LuaValue& operator[](const LuaKey& key) const;

  static const LuaValue nil;

 private:
  // Reading a file costs mostly the memory that it touches, so a value is a single 64-bit word. A
  // number is its own bits. The other kinds are bit patterns of NaN, which numbers can spare: the
  // kind is the upper 16 bits, and the lower 48 hold a boolean, up to six bytes, or an address.
  enum class Kind : std::uint16_t { nil = 0xFFF9, boolean, short_string, long_string, table };
  static constexpr int payload_bits = 48;

  static constexpr std::uint64_t box(Kind kind, std::uint64_t payload) {
    return std::uint64_t{std::to_underlying(kind)} << payload_bits | payload;
  }
  /// Below `nil` for a number.
  [[nodiscard]] Kind kind() const { return static_cast<Kind>(bits_ >> payload_bits); }
  [[nodiscard]] std::uint64_t payload() const { return bits_ ^ box(kind(), 0); }
  void release();

  std::uint64_t bits_ = box(Kind::nil, 0);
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
  /// Open addressing, under a hash with random keys so that no file can aim at one slot.
  struct Index {
    static constexpr std::uint32_t vacant = UINT32_MAX;

    std::array<std::uint64_t, 2> hash_keys;
    std::vector<std::uint32_t> positions;  ///< Of the keys, in `cells_`.
  };

  [[nodiscard]] const LuaValue* find(const LuaKey& key) const;
  [[nodiscard]] LuaValue* find(const LuaKey& key);
  [[nodiscard]] const LuaValue* find_pair(const LuaKey& key) const;
  [[nodiscard]] std::size_t slot_of(const LuaKey& key) const;
  [[nodiscard]] std::size_t pair_count() const { return (cells_.size() - list_length_) / 2; }
  void append(const LuaKey& key, LuaValue value);
  void rebuild_index();

  /// First the values of the keys 1, 2, 3… that the table began with, then pairs of a key and its
  /// value. A removal leaves nil for the value, and nothing moves.
  std::vector<LuaValue> cells_;
  std::unique_ptr<Index> index_;  ///< Only once there are too many pairs to search.
  std::uint32_t list_length_ = 0;
  std::uint32_t size_ = 0;
};

}  // namespace qm
