/*
 * Turns one character's saved Lua table into a `Journal`, and a `Journal` into JSON. `from_saved`
 * takes the class and level from "meta", then visits the rings in the order of `ring_names`, where
 * `add_ring` notes the count and copies the newest items. Numbers pass through `table_get_int`, so
 * a bad value is dropped or clamped and never fails the call.
 */
#include "journal/journal.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "qm_core/text.hpp"

namespace waypost {
namespace {

constexpr std::array ring_names{"quests", "levels",  "xp",    "deaths",  "fights",
                                "loots",  "flights", "steps", "sessions"};
constexpr std::array item_fields{"u", "q", "lvl", "xp", "d", "npc", "item"};
constexpr std::int32_t max_capacity = 100'000;
constexpr std::int32_t max_events_per_ring = 30;

/// A number without a fraction, clamped to 32 bits.
std::optional<std::int32_t> table_get_int(const LuaValue& table, std::string_view key) {
  const auto number = table[key].as_number();
  // NaN differs from itself and is refused here, as is 2.5. A whole 3e9 passes and is clamped to
  // 2147483647.
  if (!number || std::trunc(*number) != *number) return std::nullopt;
  return static_cast<std::int32_t>(std::clamp<double>(*number, INT32_MIN, INT32_MAX));
}

std::optional<std::string_view> table_get_str(const LuaValue& table, std::string_view key) {
  return table[key].as_string();
}

std::optional<std::int32_t> level_of(const LuaValue& meta) {
  const auto level = table_get_int(meta, "level");
  // An empty optional compares below every number, so a missing level fails the first test.
  return level >= 1 && level <= 100 ? level : std::nullopt;
}

// A word that is empty, longer than 24 or not all letters is dropped whole, not shortened.
std::optional<std::string> class_of(const LuaValue& meta) {
  const auto word = table_get_str(meta, "class").value_or("");
  if (word.empty() || word.size() > 24 || !std::ranges::all_of(word, is_letter))
    return std::nullopt;
  return std::string{word};
}

const LuaValue& item_at(const LuaValue& ring, std::int32_t index) {
  return ring["items"][static_cast<double>(index)];
}

JournalEvent event_of(std::string_view category, const LuaValue& item) {
  JournalEvent event{{"category", category}};
  for (const auto* field : item_fields) {
    // False for a missing field as well as a negative one; zero is kept.
    if (const auto value = table_get_int(item, field); value >= 0) event.emplace(field, *value);
  }
  return event;
}

void add_ring(Journal& journal, const std::string& name, const LuaValue& ring) {
  const auto clamped = [&](std::string_view key, std::int32_t least, std::int32_t most) {
    return std::clamp(table_get_int(ring, key).value_or(least), least, most);
  };
  // The capacity comes first because it bounds the other two. Its minimum of 1 keeps the modulo
  // below from dividing by zero.
  const auto capacity = clamped("max", 1, max_capacity);
  const auto held = clamped("n", 0, capacity);
  const auto head = clamped("head", 0, capacity);

  journal.counts[name] = held;
  for (std::int32_t age = 0; age < std::min(held, max_events_per_ring); ++age) {
    // Walks back from the newest slot and wraps, with slots numbered from 1. With capacity 5 and
    // head 2, ages 0 to 3 give slots 2, 1, 5 and 4. `age` stays below the capacity, so the sum is
    // never negative.
    const LuaValue& item = item_at(ring, (head + capacity - 1 - age) % capacity + 1);
    // A slot without a table is skipped, so there can be fewer events than `counts` suggests.
    if (item.as_table()) journal.events.push_back(event_of(name, item));
  }
}

}  // namespace

Journal Journal::from_saved(std::string character_id, const LuaValue& saved) {
  Journal journal{.character = std::move(character_id),
                  .character_class = class_of(saved["meta"]),
                  .level = level_of(saved["meta"])};
  for (const auto* name : ring_names) {
    if (const LuaValue& ring = saved["rings"][name]; ring.as_table()) add_ring(journal, name, ring);
  }
  return journal;
}

json::Value Journal::serialize() const {
  return json::Object{{"character", character},
                      {"class", character_class},
                      {"counts", counts},
                      {"events", events},
                      {"level", level}};
}

bool played_between(const LuaValue& saved, WallTime from, WallTime to) {
  const LuaValue& sessions = saved["rings"]["sessions"];
  const auto head = table_get_int(sessions, "head").value_or(0);
  // Without a positive head there is no newest session, and the answer is false.
  const auto began = head > 0 ? table_get_int(item_at(sessions, head), "u") : std::nullopt;
  return began && std::cmp_greater_equal(*began, unix_seconds(from)) &&
         std::cmp_less_equal(*began, unix_seconds(to));
}

// The pointer leads into `journals` and is valid only while that vector lives unchanged.
const Journal* find_journal(const std::vector<Journal>& journals, std::string_view character_id) {
  const auto journal = std::ranges::find(journals, character_id, &Journal::character);
  return journal == journals.end() ? nullptr : &*journal;
}

}  // namespace waypost
