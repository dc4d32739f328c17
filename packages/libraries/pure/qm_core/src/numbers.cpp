/*
 * Turns decimal text into a double in two stages. `scan_number` reduces the text to its
 * significant digits and a scale, where the value is 0.digits × 10^scale; `number_to_double` makes
 * an integer of the digits, multiplies it by at most two table entries and rounds to 53 bits. The
 * multiplication drops low parts, so the result is not promised to be the nearest double.
 * `try_parse_double` runs both stages and refuses what becomes infinite.
 */
#include "qm_core/numbers.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "qm_core/text.hpp"

namespace qm {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr std::uint64_t top_bit = 1ULL << 63;

/// Few of these mantissas are the nearest ones. The results depend on them just as they are.
struct PowerOfTen {
  // The power is mantissa / 2^64 × 2^bit_length: for 10 that is 0.625 × 2^4. The inverse goes with
  // the exponent 1 - bit_length: 0.8 × 2^-3 is 0.1.
  int bit_length;
  std::uint64_t mantissa;
  std::uint64_t inverse_mantissa;
};

/// 10^1 to 10^15.
constexpr std::array<PowerOfTen, 15> small_powers{{
    {4, 0xA000000000000000, 0xCCCCCCCCCCCCCCCD},
    {7, 0xC800000000000000, 0xA3D70A3D70A3D70B},
    {10, 0xFA00000000000000, 0x83126E978D4FDF3C},
    {14, 0x9C40000000000000, 0xD1B71758E219652E},
    {17, 0xC350000000000000, 0xA7C5AC471B478425},
    {20, 0xF424000000000000, 0x8637BD05AF6C69B7},
    {24, 0x9896800000000000, 0xD6BF94D5E57A42BE},
    {27, 0xBEBC200000000000, 0xABCC77118461CEFF},
    {30, 0xEE6B280000000000, 0x89705F4136B4A599},
    {34, 0x9502F90000000000, 0xDBE6FECEBDEDD5C2},
    {37, 0xBA43B74000000000, 0xAFEBFF0BCB24AB02},
    {40, 0xE8D4A51000000000, 0x8CBCCC096F5088CF},
    {44, 0x9184E72A00000000, 0xE12E13424BB40E18},
    {47, 0xB5E620F480000000, 0xB424DC35095CD813},
    {50, 0xE35FA931A0000000, 0x901D7CF73AB0ACDC},
}};

/// 10^16, 10^32, and so on to 10^336.
constexpr std::array<PowerOfTen, 21> large_powers{{
    {54, 0x8E1BC9BF04000000, 0xE69594BEC44DE160},   {107, 0x9DC5ADA82B70B59E, 0xCFB11EAD453994C3},
    {160, 0xAF298D050E4395D6, 0xBB127C53B17EC165},  {213, 0xC2781F49FFCFA6D4, 0xA87FEA27A539E9B3},
    {266, 0xD7E77A8F87DAF7FA, 0x97C560BA6B0919B5},  {319, 0xEFB3AB16C59B14A0, 0x88B402F7FD7553AB},
    {373, 0x850FADC09923329C, 0xF64335BCF065D3A0},  {426, 0x93BA47C980E98CDE, 0xDDD0467C64BCE4C4},
    {479, 0xA402B9C5A8D3A6E6, 0xC7CABA6E7C5382ED},  {532, 0xB616A12B7FE617A8, 0xB3F4E093DB73A0B7},
    {585, 0xCA28A291859BBF90, 0xA21727DB38CB0053},  {638, 0xE070F78D39275566, 0x91FF83775423CC29},
    {691, 0xF92E0C3537826140, 0x8380DEA93DA4BC82},  {745, 0x8A5296FFE33CC92C, 0xECE53CEC4A314F00},
    {798, 0x9991A6F3D6BF1762, 0xD5605FCDCF32E217},  {851, 0xAA7EEBFB9DF9DE8A, 0xC0314325637A1978},
    {904, 0xBD49D14AA79DBC7E, 0xAD1C8EAB5EE43BA2},  {957, 0xD226FC195C6A2F88, 0x9BECCE62836AC5B0},
    {1010, 0xE950DF20247C83F8, 0x8C71DCD9BA0B495C}, {1064, 0x81842F29F2CCE373, 0xFD00B89747823938},
    {1117, 0x8FCAC257558EE4E2, 0xE3E27A444D8D991A},
}};

/// The number mantissa / 2^64 × 2^exponent, with the mantissa's top bit set.
struct BinaryNumber {
  std::uint64_t mantissa;
  int exponent;

  static BinaryNumber of(std::uint64_t integer) {
    // `integer` must not be 0, as a shift by 64 is undefined. 5 is shifted by 61 and gets the
    // exponent 3, which is 0.625 × 2^3.
    const int shift = std::countl_zero(integer);
    return {integer << shift, 64 - shift};
  }

  /// The product of the two lower halves is left out.
  void multiply(std::uint64_t factor, int factor_exponent) {
    const auto high = [](std::uint64_t bits) { return bits >> 32; };
    const auto low = [](std::uint64_t bits) { return bits & 0xFFFF'FFFF; };
    // Builds the upper 64 bits of the 128-bit product from 32-bit halves. Carries from the parts
    // cut off are lost, so the sum may come out slightly low.
    mantissa = high(mantissa) * high(factor) + high(high(mantissa) * low(factor)) +
               high(low(mantissa) * high(factor));
    exponent += factor_exponent;
    // Both factors are at least 1/2, so the product is at least 1/4 and one shift is enough to
    // bring the top bit back.
    if (!(mantissa & top_bit)) {
      mantissa <<= 1;
      --exponent;
    }
  }

  void multiply_by_ten_to_the(int power) {
    const auto apply = [&](const PowerOfTen& step) {
      if (power > 0) multiply(step.mantissa, step.bit_length);
      if (power < 0) multiply(step.inverse_mantissa, 1 - step.bit_length);
    };
    const auto size = static_cast<std::size_t>(std::abs(power));
    // 10^35 is 10^3 from the first table times 10^32 from the second. The tables reach 336 + 15 =
    // 351, a limit the caller has to keep.
    if (size % 16 != 0) apply(small_powers[size % 16 - 1]);
    if (size / 16 != 0) apply(large_powers[size / 16 - 1]);
  }

  /// To the upper 53 bits, with a tie going to the even neighbour.
  void round() {
    // Bit 10 is worth half of the last bit kept. When it is clear the number rounds down, and
    // `to_double` shifts the rest away.
    if (!(mantissa >> 10 & 1)) return;
    // With bit 10 set, adding 0x3FF carries into bit 11 if a lower bit is set too. On an exact tie
    // it carries only with the extra 1 of an odd bit 11.
    const std::uint64_t sum = mantissa + 0x3FF + (mantissa >> 11 & 1);
    const bool carried = sum < mantissa;
    // A carry out of the 64 bits means the mantissa rounded up to a power of two: the top bit is
    // put back and the exponent grows by one.
    mantissa = carried ? sum >> 1 | top_bit : sum;
    exponent += carried;
  }

  [[nodiscard]] double to_double() const {
    // The mantissa stands for 1/2 up to 1, while a double counts from 1 up to 2, hence 1022 and
    // not 1023: for 1.0 the exponent is 1 and `biased` is 1023.
    const int biased = exponent + 1022;
    if (biased >= 2047) return infinity;
    if (biased > 0) {
      return std::bit_cast<double>(static_cast<std::uint64_t>(biased) << 52 |
                                   (mantissa & ~top_bit) >> 11);
    }
    // A subnormal has no implied top bit, so that bit is shifted in with the others. The shift
    // goes from 12 to 63, where just the smallest subnormal is left; one more step would be a
    // shift by 64, which is undefined.
    if (biased > -52) return std::bit_cast<double>(mantissa >> (12 - biased));
    const bool rounds_up = biased == -52 && mantissa > top_bit + 0x57;
    return rounds_up ? std::numeric_limits<double>::denorm_min() : 0.0;
  }
};

/// Takes the digits and the point from the start of `text`, and tells whether there was a digit.
bool scan_mantissa(std::string_view& text, NumberBuffer& number) {
  bool seen_digit = false;
  for (bool in_fraction = false; !text.empty(); text.remove_prefix(1)) {
    const char c = text.front();
    if (c == '.' && !in_fraction) {
      in_fraction = true;
      continue;
    }
    if (!is_digit(c)) break;
    seen_digit = true;
    if (c == '0' && number.count == 0) {
      // Zeros before the first significant digit are not stored. `0.05` gives the digits "5" and
      // scale -1, and `12.5` gives "125" and scale 2.
      if (in_fraction) --number.scale;
    } else {
      // Digits beyond the buffer are dropped, but those before the point still raise the scale, so
      // the magnitude stays right.
      if (number.count < number.storage.size()) number.storage[number.count++] = c;
      if (!in_fraction) ++number.scale;
    }
  }
  return seen_digit;
}

/// `text` is all that follows the mantissa.
std::optional<int> scan_exponent(std::string_view text) {
  // Whatever is left must be a complete exponent, so `12abc`, `1.2.3` and `1e+` are all refused.
  if (text.empty()) return 0;
  if (to_lower(text.front()) != 'e') return std::nullopt;
  text.remove_prefix(1);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || !std::ranges::all_of(text, is_digit)) return std::nullopt;

  int exponent = 0;
  for (const char digit : text) {
    exponent = 10 * exponent + (digit - '0');
    // Keeps the sum from overflowing however many digits follow: from 9999 the next digit gives at
    // most 99999 and is cut back to 9999.
    if (exponent > 1000) exponent = 9999;
  }
  return negative ? -exponent : exponent;
}

}  // namespace

std::optional<NumberBuffer> scan_number(std::string_view text) {
  NumberBuffer number;
  if (!scan_mantissa(text, number)) return std::nullopt;
  const auto exponent = scan_exponent(text);
  if (!exponent) return std::nullopt;

  while (number.digits().ends_with('0')) --number.count;
  // The scale counts from the front, so dropping trailing zeros does not change it. Zero always
  // gets scale 0, whatever its exponent.
  number.scale = number.count == 0 ? 0 : number.scale + *exponent;
  return number;
}

double number_to_double(const NumberBuffer& number) {
  // Eighteen digits fit into 64 bits; later ones are ignored. For `12.5` the power is 2 - 3 = -1,
  // that is 125 × 10^-1.
  const auto digits = number.digits().substr(0, 18);
  if (digits.empty()) return 0.0;
  const int power = number.scale - static_cast<int>(digits.size());
  // Also keeps the table index in range. Past this limit the result is certain: even eighteen
  // digits times 10^-352 lie below the smallest subnormal.
  if (std::abs(power) > 351) return power < 0 ? 0.0 : infinity;

  std::uint64_t integer = 0;
  for (const char digit : digits) integer = 10 * integer + static_cast<unsigned>(digit - '0');
  auto binary = BinaryNumber::of(integer);
  binary.multiply_by_ten_to_the(power);
  binary.round();
  return binary.to_double();
}

std::optional<double> try_parse_double(std::string_view text) {
  const auto number = scan_number(text);
  if (!number) return std::nullopt;
  const double value = number_to_double(*number);
  // Too large counts as a failure, too small does not: `1e400` gives nothing, `1e-400` gives 0.
  if (std::isinf(value)) return std::nullopt;
  return value;
}

}  // namespace qm
