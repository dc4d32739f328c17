// Any bytes give globals or an error, and every table finds each of its own entries.

#include "qm_core/lua_table.hpp"

#include <cstdlib>

#include "qm_core/text.hpp"

namespace {

bool is_sound(const qm::LuaValue& value) {
  const auto* table = value.as_table();
  if (!table) return qm::is_valid_utf8(value.as_string().value_or(""));
  const auto entries = table->entries();
  return entries.size() == table->size() && std::ranges::all_of(entries, [&](const auto& entry) {
           return &table->get(entry.first) == &entry.second && is_sound(entry.second);
         });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  const auto globals = qm::parse_saved_variables({data, size}, "fuzz");
  const bool sound =
      globals ? std::ranges::all_of(*globals, is_sound, &qm::LuaGlobals::value_type::second)
              : qm::is_valid_utf8(globals.error().fmt());
  if (!sound) std::abort();
  return 0;
}
