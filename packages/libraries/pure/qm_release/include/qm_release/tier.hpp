#pragma once

#include <array>
#include <string_view>

namespace qm::release {

/// In ascending order: an add-on above the account's tier is locked for that account.
enum class Tier { free, pro };

constexpr std::array<std::string_view, 2> variant_names(Tier) { return {"free", "pro"}; }

}  // namespace qm::release
