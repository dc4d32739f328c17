/*
 * Tests the conversion of unsigned decimal text to double, in two stages. scan_number reduces a
 * text to its significant digits and a scale, and try_parse_double gives the value, or nothing for
 * malformed text and overflow. The last test measures the results against std::from_chars.
 */
#include "qm_core/numbers.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <random>

#include "test_support/result.hpp"

namespace qm {
namespace {

TEST(Numbers, AreScannedIntoDigitsAndAScale) {
  // The value is 0.digits times ten to the scale: 0.00120 is 0.12e-2 and 1200 is 0.12e4. Zero has
  // no digits and scale 0. Only 50 digits are kept, though the scale still counts all 60, and an
  // exponent of 1001 gives the fixed scale 10,000.
  const std::tuple<std::string, std::string, int> cases[] = {
      {"0.00120", "12", -2},   {"1200", "12", 4},
      {"1e5", "1", 6},         {"000.000e7", "", 0},
      {"1e1001", "1", 10'000}, {std::string(60, '7'), std::string(50, '7'), 60},
  };
  for (const auto& [text, digits, scale] : cases) {
    const auto number = scan_number(text).value();
    EXPECT_EQ(number.digits(), digits) << text;
    EXPECT_EQ(number.scale, scale) << text;
  }
}

TEST(Numbers, RefuseOtherTextAndOverflow) {
  // A sign is refused as well, so the caller has to handle it.
  for (const auto* text : {"", ".", "e5", ".e5", "1e", "1e+", "1.2.3", "1e5e5", "-1", "1 ", "1e309",
                           "1.8e308", "1e1001", "1e99999999999999999999"}) {
    EXPECT_EQ(try_parse_double(text), std::nullopt) << text;
  }
}

TEST(Numbers, KeepTheLimitsOfTheConversion) {
  constexpr double smallest = std::numeric_limits<double>::denorm_min();
  // Too small a number gives 0, not a refusal. 2.47e-324 lies just below half of the smallest
  // double and so rounds down to it.
  const std::pair<std::string, double> cases[] = {
      {"000", 0},
      {".5", 0.5},
      {"5.", 5},
      {"0.1", 0.1},
      {"12345.6789", 12345.6789},
      {"9007199254740991", 9007199254740991.0},
      {"9007199254740993", 9007199254740992.0},  // Ties go to the even neighbour,
      {"9007199254740995", 9007199254740996.0},
      {"9007199254740993.001", 9007199254740992.0},  // and the 19th digit does not break one.
      {"18014398509481983", 18014398509481984.0},    // Rounding carries into the exponent.
      {"0." + std::string(59, '0') + "1", 1e-60},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"5e-324", smallest},
      {"2.4703282292062327e-324", smallest},
      {"2.47e-324", 0},
      {"1e-400", 0},
      {"1e-1001", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(try_parse_double(text), value) << text;
}

TEST(Numbers, AreNearlyAlwaysTheNearestAndNeverFurtherThanTheNext) {
  std::mt19937_64 random{1};
  int tried = 0;
  int not_nearest = 0;
  for (int exponent = -324; exponent <= 290; ++exponent) {
    for (int i = 0; i < 20; ++i, ++tried) {
      // The digits always number 18, from 1e17 to below 7e17, so even at exponent 290 the value
      // stays under the largest double.
      const auto text = fmt::format("{}e{}", 100'000'000'000'000'000 + (random() >> 5), exponent);
      double nearest = 0;
      std::from_chars(text.data(), text.data() + text.size(), nearest);
      // Neighbouring positive doubles have consecutive bit patterns, so this difference counts the
      // steps between the two results.
      const auto distance = std::bit_cast<std::int64_t>(try_parse_double(text).value()) -
                            std::bit_cast<std::int64_t>(nearest);
      ASSERT_LE(std::abs(distance), 1) << text;
      not_nearest += distance != 0;
    }
  }
  // Of 12,300 numbers, fewer than 246 may miss the nearest double.
  EXPECT_LT(not_nearest, tried / 50);
}

}  // namespace
}  // namespace qm
