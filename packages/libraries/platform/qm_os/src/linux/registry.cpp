#include "qm_os/registry.hpp"

namespace qm::os {

std::optional<std::string> read_registry_text(const RegistryKey&, std::string_view) {
  return std::nullopt;
}

std::optional<std::uint32_t> read_registry_number(const RegistryKey&, std::string_view) {
  return std::nullopt;
}

}  // namespace qm::os
