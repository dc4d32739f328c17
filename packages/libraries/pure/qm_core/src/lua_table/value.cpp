/*
 * Packs a Lua value into one 64-bit word: a number as its own bits, any other kind as a tag with a
 * payload. Strings of up to six bytes sit in the word itself, while longer ones and tables are
 * heap objects that `release` deletes. The `as_` methods test the kind first and give an empty
 * result for a wrong one.
 */
#include <bit>
#include <cmath>
#include <limits>

#include "qm_core/lua_value.hpp"

namespace qm {
namespace {

// A short string is the first bytes of the word in memory, padded with NUL.
static_assert(std::endian::native == std::endian::little);
// Six bytes fill the 48 bits an address may take, which leaves the upper 16 for the kind.
constexpr std::size_t short_string_size = 6;

/// No 64-bit system gives out an address beyond 48 bits unasked.
std::uint64_t address_of(const void* object) { return std::bit_cast<std::uintptr_t>(object); }

/// Any other NaN might pass for a value of another kind.
double with_standard_nan(double number) {
  return std::isnan(number) ? std::numeric_limits<double>::quiet_NaN() : number;
}

}  // namespace

// `operator[]` returns a reference to this object, so it has to outlive every lookup; `constinit`
// has it ready before any dynamic initialisation.
constinit const LuaValue LuaValue::nil;

LuaValue::LuaValue(double number)
    : bits_{std::bit_cast<std::uint64_t>(with_standard_nan(number))} {}

LuaValue::LuaValue(std::string_view text) {
  // NUL is the padding of a short string, so text that contains one would lose its length there.
  if (text.size() > short_string_size || text.contains('\0')) {
    bits_ = box(Kind::long_string, address_of(new std::string{text}));
  } else {
    // The box comes first, as it sets the whole word and would wipe out text already copied in.
    bits_ = box(Kind::short_string, 0);
    text.copy(reinterpret_cast<char*>(&bits_), text.size());
  }
}

LuaValue::LuaValue(LuaTable table)
    : bits_{box(Kind::table, address_of(new LuaTable{std::move(table)}))} {}

void LuaValue::release() {
  if (kind() == Kind::long_string) delete std::bit_cast<const std::string*>(payload());
  // For other kinds `as_table` gives null, which `delete` ignores. `bits_` keeps the old address,
  // so it must not be used again.
  delete as_table();
}

std::optional<bool> LuaValue::as_bool() const {
  if (kind() != Kind::boolean) return std::nullopt;
  return payload() != 0;
}

std::optional<double> LuaValue::as_number() const {
  // Relies on the order of `Kind`: whatever comes before `nil` is a number.
  if (kind() >= Kind::nil) return std::nullopt;
  return std::bit_cast<double>(bits_);
}

std::optional<std::string_view> LuaValue::as_string() const {
  if (kind() == Kind::long_string) return *std::bit_cast<const std::string*>(payload());
  if (kind() != Kind::short_string) return std::nullopt;
  // The highest byte that is not zero gives the length: "abc" has a payload 23 bits wide, and (23
  // + 7) / 8 is 3. The view points into this very object, so it ends with it.
  const auto length = static_cast<std::size_t>(std::bit_width(payload()) + 7) / 8;
  return std::string_view{reinterpret_cast<const char*>(&bits_), length};
}

const LuaTable* LuaValue::as_table() const {
  return kind() == Kind::table ? std::bit_cast<const LuaTable*>(payload()) : nullptr;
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

}  // namespace qm
