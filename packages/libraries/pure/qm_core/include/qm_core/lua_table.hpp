#pragma once

// The reader of the files in which the game keeps an add-on's data: assignments of literal values
// to global names. Nothing in them is ever run.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qm_core/lua_value.hpp"
#include "qm_core/result.hpp"

namespace qm {

struct LuaError {
  /// Counted from 1, the column in bytes.
  struct Location {
    std::string source;
    std::uint64_t line;
    std::uint64_t column;
  };

  std::string message;
  std::optional<Location> location;

  [[nodiscard]] static LuaError located(Location location, std::string_view problem);
  [[nodiscard]] static LuaError uint64_overflow();

  /// Such as "Marrowbys.lua:12:7: Lua: unterminated string".
  [[nodiscard]] std::string fmt() const { return message; }
};

/// In the order of first assignment. Unlike a table's entries, a global may hold nil.
using LuaGlobals = std::vector<std::pair<std::string, LuaValue>>;

/// Nil for a name that was never assigned.
[[nodiscard]] const LuaValue& find_global(const LuaGlobals& globals, std::string_view name);

/// More than Lua itself loads, and far less than would exhaust a stack.
inline constexpr std::size_t max_lua_depth = 256;

/// Takes any bytes, in time linear in their number. Strings come out as valid UTF-8.
[[nodiscard]] Result<LuaGlobals, LuaError> parse_saved_variables(std::string_view text,
                                                                 std::string_view source_name);

}  // namespace qm
