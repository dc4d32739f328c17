#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>

namespace qm {

/// An enumeration that travels as text. It says so with a function beside it that lists the texts
/// in the order of the values:
///
///     constexpr auto variant_names(Tier) { return std::array{"free"sv, "pro"sv}; }
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T value) { variant_names(value); };

template <NamedEnum T>
constexpr std::string_view to_text(T value) {
  return variant_names(value)[static_cast<std::size_t>(value)];
}

}  // namespace qm
