/*
 * Keeps a Lua table in one vector of cells: first the values of the keys 1 to `list_length_`, then
 * pairs of a key cell and a value cell. Lookups try the list, then the pairs, which are searched
 * from the back while few and through a hash index once there are more than eight. Removal only
 * sets a value to nil, so cells never move and the index needs no deletion, while `size_` counts
 * what is present.
 */
#include <algorithm>
#include <bit>
#include <cstring>
#include <random>

#include "qm_core/lua_value.hpp"

namespace qm {
namespace {

/// Up to here, comparing every key is quicker than hashing one.
constexpr std::size_t longest_search = 8;

std::array<std::uint64_t, 2> random_hash_keys() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  // The second key is a multiplier. Making it odd keeps it from being zero, which would give every
  // key the same hash.
  return {generator(), generator() | 1};
}

std::uint64_t hash(const LuaKey& key, std::array<std::uint64_t, 2> hash_keys) {
  __extension__ using Wide = unsigned __int128;
  std::uint64_t state = hash_keys[0];
  const auto mix = [&](std::uint64_t word) {
    const Wide product = Wide{state ^ word} * hash_keys[1];
    state = static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
  };

  if (const auto* text = std::get_if<std::string_view>(&key)) {
    for (std::size_t start = 0; start < text->size(); start += 8) {
      std::uint64_t word = 0;
      // The last word may be short and is filled up with zeros, so the length is mixed in
      // afterwards to tell "a" from "a" with a NUL behind it.
      std::memcpy(&word, text->data() + start, std::min<std::size_t>(8, text->size() - start));
      mix(word);
    }
    mix(text->size());
  } else if (const auto* number = std::get_if<double>(&key)) {
    // 0.0 and -0.0 are equal as keys but differ in their bits, so both must hash as 0.0.
    mix(std::bit_cast<std::uint64_t>(*number == 0 ? 0.0 : *number));
  } else {
    mix(std::get<bool>(key));
  }
  // Tells apart keys of different types with the same bits, such as 0.0 and false.
  mix(key.index());
  return state;
}

/// Where `key` stands in a list of `length` values, if it is one of 1 to `length`.
std::optional<std::size_t> list_position(const LuaKey& key, std::size_t length) {
  const double* number = std::get_if<double>(&key);
  // The range is checked before the conversion, which is undefined for a number that does not fit.
  // NaN fails both comparisons and is refused too.
  if (!number || !(*number >= 1 && *number <= static_cast<double>(length))) return std::nullopt;
  const auto whole = static_cast<std::size_t>(*number);
  // Refuses fractions: 2.5 becomes 2, which differs. Key 3 in a list of five gives index 2.
  if (static_cast<double>(whole) != *number) return std::nullopt;
  return whole - 1;
}

}  // namespace

const LuaValue& LuaTable::get(const LuaKey& key) const {
  const LuaValue* value = find(key);
  return value ? *value : LuaValue::nil;
}

void LuaTable::assign(const LuaKey& key, LuaValue value) {
  value.is_nil() ? remove(key) : insert(key, std::move(value));
}

// Returns the value that was replaced, or nil. The new value must not be nil, since `size_` would
// count it; `assign` sends nil to `remove` instead.
LuaValue LuaTable::insert(const LuaKey& key, LuaValue value) {
  if (LuaValue* present = find(key)) return std::exchange(*present, std::move(value));
  append(key, std::move(value));
  ++size_;
  return {};
}

LuaValue LuaTable::remove(const LuaKey& key) {
  LuaValue* present = find(key);
  if (!present) return {};
  --size_;
  // The nil stays in its cell, so a key that comes back is appended as a new pair.
  return std::exchange(*present, {});
}

// List values come first, then pairs in the order they were added. The references point into the
// cells, so a change to the table may invalidate them.
std::vector<std::pair<LuaKey, const LuaValue&>> LuaTable::entries() const {
  std::vector<std::pair<LuaKey, const LuaValue&>> present;
  for (std::size_t i = 0; i < list_length_; ++i) {
    if (!cells_[i].is_nil()) present.emplace_back(static_cast<double>(i + 1), cells_[i]);
  }
  for (std::size_t i = list_length_; i < cells_.size(); i += 2) {
    if (!cells_[i + 1].is_nil()) present.emplace_back(*cells_[i].as_key(), cells_[i + 1]);
  }
  return present;
}

void LuaTable::shrink_to_fit() { cells_.shrink_to_fit(); }

const LuaValue* LuaTable::find(const LuaKey& key) const {
  const auto position = list_position(key, list_length_);
  // A list cell that is nil does not settle it, because the key may have come back as a pair.
  if (position && !cells_[*position].is_nil()) return &cells_[*position];
  const LuaValue* value = find_pair(key);
  return value && !value->is_nil() ? value : nullptr;
}

LuaValue* LuaTable::find(const LuaKey& key) {
  return const_cast<LuaValue*>(std::as_const(*this).find(key));
}

/// A key that was removed and came back has several pairs, of which the last one counts.
const LuaValue* LuaTable::find_pair(const LuaKey& key) const {
  if (index_) {
    // The index holds the position of the key cell, and the value is in the next one.
    const std::uint32_t position = index_->positions[slot_of(key)];
    return position == Index::vacant ? nullptr : &cells_[position + 1];
  }
  for (std::size_t end = cells_.size(); end > list_length_; end -= 2) {
    if (cells_[end - 2].as_key() == key) return &cells_[end - 1];
  }
  return nullptr;
}

/// The slot of the index that holds `key`, or else the vacant one that would.
std::size_t LuaTable::slot_of(const LuaKey& key) const {
  // The number of slots is a power of two, so the mask replaces a division. At least half of them
  // are vacant, so the search ends.
  const std::size_t mask = index_->positions.size() - 1;
  for (std::size_t slot = hash(key, index_->hash_keys) & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t position = index_->positions[slot];
    if (position == Index::vacant || cells_[position].as_key() == key) return slot;
  }
}

void LuaTable::append(const LuaKey& key, LuaValue value) {
  if (cells_.empty()) cells_.reserve(2 * longest_search);  // Skips the smallest steps of growth.
  // The list can grow only while there are no pairs, since they begin right behind it. In `{1, x =
  // 2, 3}` the 3 is therefore stored as a pair with the key 2.
  if (pair_count() == 0 && key == LuaKey{list_length_ + 1.0}) {
    cells_.push_back(std::move(value));
    ++list_length_;
    return;
  }

  const auto position = static_cast<std::uint32_t>(cells_.size());
  cells_.push_back(std::visit([](auto content) { return LuaValue{content}; }, key));
  cells_.push_back(std::move(value));
  // The count includes the new pair. The ninth pair builds an index of bit_ceil(18) = 32 slots,
  // which lasts up to 16 pairs, and the 17th rebuilds it with 64.
  if (index_ && 2 * pair_count() <= index_->positions.size()) {
    index_->positions[slot_of(key)] = position;
  } else if (pair_count() > longest_search) {
    rebuild_index();
  }
}

void LuaTable::rebuild_index() {
  index_ = std::make_unique<Index>(random_hash_keys());
  index_->positions.assign(std::bit_ceil(2 * pair_count()), Index::vacant);
  // Runs from the oldest pair to the newest, so that for a key with several pairs the last one
  // keeps the slot.
  for (std::uint32_t position = list_length_; position < cells_.size(); position += 2) {
    index_->positions[slot_of(*cells_[position].as_key())] = position;
  }
}

}  // namespace qm
