/*
 * Looks up members, compares values and visits the texts in a tree, and prints errors.
 */
#include <algorithm>

#include "qm_core/json.hpp"

namespace qm::json {

std::string Error::fmt() const {
  // Lines count from 1, so 0 means that there is no position.
  if (position.line == 0) return message;
  return fmt::format("{} at line {} column {}", message, position.line, position.column);
}

const Value* Value::find(std::string_view name) const {
  const auto* members = as<Object>();
  if (!members) return nullptr;
  // Searches from the back, so the last duplicate wins: `{"a":1,"a":2}` gives 2.
  const auto found = std::ranges::find(members->rbegin(), members->rend(), name, &Member::first);
  return found == members->rend() ? nullptr : &found->second;
}

// Positions do not count.
bool Value::operator==(const Value& other) const { return content_ == other.content_; }

void for_each_text(Value& value, TextAction action) {
  if (auto* text = value.as<std::string>()) action(*text);
  if (auto* elements = value.as<Array>()) {
    for (auto& element : *elements) for_each_text(element, action);
  }
  if (auto* members = value.as<Object>()) {
    for (auto& [name, member] : *members) {
      action(name);
      for_each_text(member, action);
    }
  }
}

}  // namespace qm::json
