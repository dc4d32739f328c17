#pragma once

// What the service is told of one character. The add-on keeps its journal in ring buffers:
//
//     character = { meta = { level, class }, rings = { quests = ring, levels = ring, … } }
//     ring      = { max = capacity, n = items held, head = index of the newest, items = { … } }
//
// Only whole numbers and a class word are taken from it, so no name or free text ever leaves.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "names.hpp"
#include "qm_core/clock.hpp"
#include "qm_core/json.hpp"
#include "qm_core/lua_value.hpp"

namespace waypost {

/// The "category", which is the ring's name, and the item's known fields.
using JournalEvent = std::map<std::string, json::Value>;

struct Journal {
  std::string character;  ///< A digest that stands in for the name.
  std::optional<std::string> character_class;
  std::map<std::string, std::int32_t> counts;  ///< Items held, by ring.
  std::vector<JournalEvent> events;  ///< Ring by ring, the newest 30 of each, newest first.
  std::optional<std::int32_t> level;

  /// Whatever is missing or malformed in `saved` is left out.
  [[nodiscard]] static Journal from_saved(std::string character_id, const LuaValue& saved);

  /// Every object has its keys in ascending order.
  [[nodiscard]] json::Value serialize() const;
};

/// Whether the character's newest play session began between the two times, in whole seconds.
[[nodiscard]] bool played_between(const LuaValue& saved, WallTime from, WallTime to);

/// Null if there is none.
[[nodiscard]] const Journal* find_journal(const std::vector<Journal>& journals,
                                          std::string_view character_id);

}  // namespace waypost
