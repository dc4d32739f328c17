#pragma once

// Decimal text to `double`, bit for bit as the classic .NET Framework converts it. For a small
// share of long or extreme numbers that is one unit in the last place off the nearest `double`.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qm {

/// The number 0.{digits} × 10^scale.
struct NumberBuffer {
  std::array<char, 50> storage;
  std::size_t count = 0;
  std::int32_t scale = 0;

  /// With no "0" at either end, so zero has none.
  [[nodiscard]] std::string_view digits() const { return {storage.data(), count}; }
};

/// Reads all of `text`: digits with at most one ".", then perhaps an exponent. No sign, no blanks.
[[nodiscard]] std::optional<NumberBuffer> scan_number(std::string_view text);

/// Uses the first 18 digits. Too large a number gives infinity.
[[nodiscard]] double number_to_double(const NumberBuffer& number);

/// Both steps. Nothing for a text that is no number, or too large a one.
[[nodiscard]] std::optional<double> try_parse_double(std::string_view text);

}  // namespace qm
