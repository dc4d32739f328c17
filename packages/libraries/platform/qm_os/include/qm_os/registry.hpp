#pragma once

// Reads from the Windows registry. On Linux nothing is ever found.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm::os {

enum class Hive { local_machine, current_user };

/// A 32-bit installer writes parts of the registry to a place of their own.
enum class RegistryView { bits64, bits32 };

struct RegistryKey {
  Hive hive;
  std::string_view path;
  RegistryView view = RegistryView::bits64;
};

/// A `REG_SZ` value. One that is missing, unreadable or of another type gives nothing.
[[nodiscard]] std::optional<std::string> read_registry_text(const RegistryKey& key,
                                                            std::string_view name);
/// The same for a `REG_DWORD` value.
[[nodiscard]] std::optional<std::uint32_t> read_registry_number(const RegistryKey& key,
                                                                std::string_view name);

}  // namespace qm::os
