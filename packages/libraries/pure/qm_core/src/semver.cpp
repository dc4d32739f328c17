/*
 * Parses, prints and orders semantic versions. `parse` cuts the build off the end, then the
 * pre-release, and reads what remains as three numbers. The order goes by those numbers, then puts
 * a release after its pre-releases, then compares the suffixes identifier by identifier through
 * `sort_key`. The build counts last, so versions that differ only there are still ordered.
 */
#include "qm_core/semver.hpp"

#include <tuple>

#include "qm_core/text.hpp"

namespace qm {
namespace {

// Also true of an empty name, which `sort_key` meets when a version has no build.
bool is_numeric(std::string_view name) { return std::ranges::all_of(name, is_digit); }

bool has_leading_zero(std::string_view name) {
  // "0" alone is fine and "01" is not; "0a" is a word, so its zero does not matter.
  return name.size() > 1 && name.front() == '0' && is_numeric(name);
}

bool is_identifier(std::string_view name) {
  return !name.empty() &&
         std::ranges::all_of(name, [](char c) { return is_letter(c) || is_digit(c) || c == '-'; });
}

bool read_number(std::string_view digits, std::uint64_t& number) {
  const auto parsed = parse_number<std::uint64_t>(digits);
  if (!parsed || has_leading_zero(digits)) return false;
  number = *parsed;
  return true;
}

/// Moves what follows the first `mark` from `text` to `suffix`, and tells whether it is well
/// formed.
bool take_suffix(std::string_view& text, char mark, std::string& suffix) {
  const auto start = text.find(mark);
  // A missing mark is well formed and leaves `suffix` alone. A mark with nothing after it is not:
  // `split` gives one empty piece, which `is_identifier` refuses.
  if (start == text.npos) return true;
  suffix = text.substr(start + 1);
  text = text.substr(0, start);
  return std::ranges::all_of(split(suffix, "."), is_identifier);
}

/// Numbers come before words, and go by their value however many digits they have.
auto sort_key(std::string_view name) {
  if (!is_numeric(name)) return std::tuple{true, 0UZ, name, 0UZ};
  // Without its leading zeros, the number with fewer digits is the smaller: 9 comes before 10 by
  // size, and equal sizes compare as text. Nothing is converted, so nothing can overflow. The full
  // length comes last to tell "1" from "01".
  const auto value = name.substr(std::min(name.find_first_not_of('0'), name.size()));
  return std::tuple{false, value.size(), value, name.size()};
}

std::strong_ordering compare_identifiers(std::string_view left, std::string_view right) {
  const auto ours = split(left, ".");
  const auto theirs = split(right, ".");
  // When one list is the start of the other, the shorter comes first: `alpha` before `alpha.1`.
  return std::lexicographical_compare_three_way(
      ours.begin(), ours.end(), theirs.begin(), theirs.end(),
      [](auto our, auto their) { return sort_key(our) <=> sort_key(their); });
}

}  // namespace

Result<Version> Version::parse(std::string_view text) {
  Version version;
  auto core = text;
  // The '+' has to be cut first, since a build may contain '-': `1.0.0+a-b` has the build `a-b`
  // and no pre-release. Leading zeros are refused in the pre-release but allowed in the build.
  const bool has_valid_suffixes =
      take_suffix(core, '+', version.build) && take_suffix(core, '-', version.pre_release) &&
      std::ranges::none_of(split(version.pre_release, "."), has_leading_zero);
  const auto numbers = split(core, ".");
  if (has_valid_suffixes && numbers.size() == 3 && read_number(numbers[0], version.major) &&
      read_number(numbers[1], version.minor) && read_number(numbers[2], version.patch)) {
    return version;
  }
  return fail("\"{}\" is not a semantic version", text);
}

json::Read<Version> Version::deserialize(const json::Value& value) {
  QM_ASSIGN(const auto text, json::read<std::string>(value));
  return map_error(parse(text),
                   [&](std::string reason) { return json::Error{std::move(reason), value.last}; });
}

std::string Version::fmt() const {
  auto text = fmt::format("{}.{}.{}", major, minor, patch);
  if (!pre_release.empty()) text += '-' + pre_release;
  if (!build.empty()) text += '+' + build;
  return text;
}

std::strong_ordering Version::operator<=>(const Version& other) const {
  // A release comes after its pre-releases.
  const auto rank = [](const Version& version) {
    return std::tuple{version.major, version.minor, version.patch, version.pre_release.empty()};
  };
  if (const auto order = rank(*this) <=> rank(other); order != 0) return order;
  // Different texts never come out equal here, because `sort_key` differs for any two different
  // names.
  if (pre_release != other.pre_release) return compare_identifiers(pre_release, other.pre_release);
  // An empty build sorts first, so `1.0.0` comes before `1.0.0+0`.
  return compare_identifiers(build, other.build);
}

}  // namespace qm
