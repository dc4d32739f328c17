#include "qm_core/lua_value.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <random>

namespace qm {
namespace {

/// Up to here, comparing every key is quicker than hashing one.
constexpr std::size_t longest_search = 8;

std::array<std::uint64_t, 2> random_hash_keys() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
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
      std::memcpy(&word, text->data() + start, std::min<std::size_t>(8, text->size() - start));
      mix(word);
    }
    mix(text->size());
  } else if (const auto* number = std::get_if<double>(&key)) {
    mix(std::bit_cast<std::uint64_t>(*number == 0 ? 0.0 : *number));
  } else {
    mix(std::get<bool>(key));
  }
  mix(key.index());
  return state;
}

/// Where `key` stands in a list of `length` values, if it is one of 1 to `length`.
std::optional<std::size_t> list_position(const LuaKey& key, std::size_t length) {
  const double* number = std::get_if<double>(&key);
  if (!number || !(*number >= 1 && *number <= static_cast<double>(length))) return std::nullopt;
  const auto whole = static_cast<std::size_t>(*number);
  if (static_cast<double>(whole) != *number) return std::nullopt;
  return whole - 1;
}

/// Skips the smallest steps of a vector's growth.
template <class T>
void push(std::vector<T>& items, T item) {
  if (items.empty()) items.reserve(longest_search);
  items.push_back(std::move(item));
}

}  // namespace

static_assert(sizeof(LuaValue) == 16);

constinit const LuaValue LuaValue::nil;

LuaValue::LuaValue(std::string_view text) {
  if (ShortString small{}; text.size() <= small.bytes.size()) {
    small.length = static_cast<std::uint8_t>(text.copy(small.bytes.data(), text.size()));
    content_ = small;
  } else {
    content_ = std::make_unique<const std::string>(text);
  }
}

LuaValue::LuaValue(LuaTable table) : content_{std::make_unique<const LuaTable>(std::move(table))} {}

std::optional<std::string_view> LuaValue::as_string() const {
  if (const auto* text = std::get_if<ShortString>(&content_)) {
    return std::string_view{text->bytes.data(), text->length};
  }
  if (const auto* text = std::get_if<LongString>(&content_)) return **text;
  return std::nullopt;
}

const LuaTable* LuaValue::as_table() const {
  const auto* table = std::get_if<Table>(&content_);
  return table ? table->get() : nullptr;
}

std::optional<LuaKey> LuaValue::as_key() const {
  if (const auto text = as_string()) return *text;
  if (const auto number = as_number(); number && !std::isnan(*number)) return *number;
  if (const auto truth = as_bool()) return *truth;
  return std::nullopt;
}

const LuaValue& LuaValue::operator[](const LuaKey& key) const {
  const LuaTable* table = as_table();
  return table ? table->get(key) : nil;
}

const LuaValue& LuaTable::get(const LuaKey& key) const {
  const LuaValue* value = find(key);
  return value ? *value : LuaValue::nil;
}

void LuaTable::assign(const LuaKey& key, LuaValue value) {
  value.is_nil() ? remove(key) : insert(key, std::move(value));
}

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
  return std::exchange(*present, {});
}

std::vector<std::pair<LuaKey, const LuaValue&>> LuaTable::entries() const {
  std::vector<std::pair<LuaKey, const LuaValue&>> present;
  for (std::size_t i = 0; i < list_.size(); ++i) {
    if (!list_[i].is_nil()) present.emplace_back(static_cast<double>(i + 1), list_[i]);
  }
  for (const auto& [key, value] : entries_) {
    if (!value.is_nil()) present.emplace_back(*key.as_key(), value);
  }
  return present;
}

void LuaTable::shrink_to_fit() {
  list_.shrink_to_fit();
  entries_.shrink_to_fit();
}

const LuaValue* LuaTable::find(const LuaKey& key) const {
  const auto position = list_position(key, list_.size());
  if (position && !list_[*position].is_nil()) return &list_[*position];
  const LuaValue* value = find_entry(key);
  return value && !value->is_nil() ? value : nullptr;
}

LuaValue* LuaTable::find(const LuaKey& key) {
  return const_cast<LuaValue*>(std::as_const(*this).find(key));
}

/// A key that was removed and came back has several entries, of which the last one counts.
const LuaValue* LuaTable::find_entry(const LuaKey& key) const {
  if (index_) {
    const std::uint32_t position = index_->positions[slot_of(key)];
    return position == Index::vacant ? nullptr : &entries_[position].value;
  }
  const auto entry = std::find_if(entries_.rbegin(), entries_.rend(),
                                  [&](const Entry& other) { return other.key.as_key() == key; });
  return entry == entries_.rend() ? nullptr : &entry->value;
}

/// The slot of the index that holds `key`, or else the vacant one that would.
std::size_t LuaTable::slot_of(const LuaKey& key) const {
  const std::size_t mask = index_->positions.size() - 1;
  for (std::size_t slot = hash(key, index_->hash_keys) & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t position = index_->positions[slot];
    if (position == Index::vacant || entries_[position].key.as_key() == key) return slot;
  }
}

void LuaTable::append(const LuaKey& key, LuaValue value) {
  if (entries_.empty() && list_position(key, list_.size() + 1) == list_.size()) {
    push(list_, std::move(value));
    return;
  }
  push(entries_,
       {std::visit([](auto content) { return LuaValue{content}; }, key), std::move(value)});
  if (entries_.size() <= longest_search) return;
  if (index_ && 2 * entries_.size() <= index_->positions.size()) {
    index_->positions[slot_of(key)] = static_cast<std::uint32_t>(entries_.size() - 1);
  } else {
    rebuild_index();
  }
}

void LuaTable::rebuild_index() {
  index_ = std::make_unique<Index>(random_hash_keys());
  index_->positions.assign(std::bit_ceil(2 * entries_.size()), Index::vacant);
  for (std::uint32_t position = 0; position < entries_.size(); ++position) {
    index_->positions[slot_of(*entries_[position].key.as_key())] = position;
  }
}

}  // namespace qm
