/*
 * Takes typed data out of a parsed `Value`, and words the error, with its position, when the value
 * does not fit. For a record, `find_fields` fills one pointer for each rule, by name from an
 * object or by order from a list. The pointers lead into the given value, which must outlive their
 * use. The readers of single values return a copy or fail, mostly through `invalid_type`.
 */
#include <algorithm>
#include <bit>

#include "qm_core/json_read.hpp"

namespace qm::json {
namespace {

// Lists and objects are named by kind alone, while scalars show their value, as in "integer `7`".
std::string describe(const Value& value) {
  if (value.is_null()) return "null";
  if (value.as<Array>()) return "sequence";
  if (value.as<Object>()) return "map";
  // `write` fails on a text that is not valid UTF-8, and the message then shows a question mark.
  const auto text = write(value).value_or("?");
  if (value.as<std::string>()) return "string " + text;
  const auto* kind = value.as<bool>()     ? "boolean"
                     : value.as<double>() ? "floating point"
                                          : "integer";
  return fmt::format("{} `{}`", kind, text);
}

template <class... Arguments>
Failure<Error> error_at(Position position, fmt::format_string<Arguments...> pattern,
                        Arguments&&... arguments) {
  return {{fmt::format(pattern, std::forward<Arguments>(arguments)...), position}};
}

// `found` needs a slot for each rule, all null at the start, because null means that the field has
// not been seen. Members that no rule names are skipped.
Read<void> find_members(const Value& object, std::span<const FieldRule> rules,
                        std::span<const Value*> found) {
  for (const auto& [name, value] : *object.as<Object>()) {
    const auto rule = std::ranges::find(rules, name, &FieldRule::name);
    if (rule == rules.end()) continue;
    const Value*& slot = found.begin()[rule - rules.begin()];
    // A filled slot means that the name came up before, so a repeated field is an error here,
    // although the parser lets it through.
    if (slot) return error_at(value.first, "duplicate field `{}`", name);
    slot = &value;
  }
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (!found[i] && rules[i].presence == Presence::required) {
      // Nothing in the text marks a missing field, so the error points at the end of the object. A
      // missing optional field just leaves its slot null.
      return error_at(object.last, "missing field `{}`", rules[i].name);
    }
  }
  return {};
}

Read<void> find_elements(const Value& array, std::string_view record_name,
                         std::span<const FieldRule> rules, std::span<const Value*> found) {
  const Array& elements = *array.as<Array>();
  // Must come first, since `subspan` below may not start beyond the end of the rules.
  if (elements.size() > rules.size()) {
    return error_at(elements[rules.size()].first, "trailing characters");
  }
  const auto is_optional = [](const FieldRule& rule) {
    return rule.presence == Presence::optional;
  };
  // A list may stop early only if every rule it leaves out is optional. With three rules, two
  // elements pass only if the third is optional. The slots left over stay as they were.
  if (!std::ranges::all_of(rules.subspan(elements.size()), is_optional)) {
    return error_at(array.last, "invalid length {}, expected struct {} with {} elements",
                    elements.size(), record_name, rules.size());
  }
  std::ranges::transform(elements, found.begin(), [](const Value& element) { return &element; });
  return {};
}

}  // namespace

Error invalid_type(const Value& found, std::string_view wanted) {
  return {fmt::format("invalid type: {}, expected {}", describe(found), wanted), found.first};
}

Read<void> detail::find_fields(const Value& value, std::string_view record_name,
                               std::span<const FieldRule> rules, std::span<const Value*> found) {
  if (value.as<Object>()) return find_members(value, rules, found);
  if (value.as<Array>()) return find_elements(value, record_name, rules, found);
  return fail(invalid_type(value, fmt::format("struct {}", record_name)));
}

Read<std::uint64_t> detail::read_unsigned(const Value& value, int bits) {
  const auto* number = value.as<std::uint64_t>();
  // The bit width is the number of bits the value needs: 255 needs 8 and fits a `u8`, but 256
  // needs 9.
  if (number && std::cmp_less_equal(std::bit_width(*number), bits)) return *number;
  // A signed integer has the right type but the wrong range, so it goes on to "invalid value".
  if (!number && !value.as<std::int64_t>())
    return fail(invalid_type(value, fmt::format("u{}", bits)));
  return error_at(value.first, "invalid value: {}, expected u{}", describe(value), bits);
}

Read<std::size_t> detail::read_variant(const Value& value,
                                       std::span<const std::string_view> names) {
  // A function, so that the list of names is put together only for an error.
  const auto choices = [&] {
    return names.size() == 2 ? fmt::format("`{}` or `{}`", names[0], names[1])
                             : fmt::format("one of `{}`", fmt::join(names, "`, `"));
  };

  const auto* name = value.as<std::string>();
  // A variant is written as its name, or as an object whose one member has that name and the value
  // null: `"a"` and `{"a": null}` mean the same. An object with no members or several leaves
  // `name` null and is refused below.
  if (const auto* members = value.as<Object>(); members && members->size() == 1) {
    const auto& [key, payload] = members->front();
    if (!payload.is_null()) return fail(invalid_type(payload, "null"));
    name = &key;
  }
  if (!name) return fail(invalid_type(value, choices()));

  const auto found = std::ranges::find(names, *name);
  if (found == names.end()) {
    return error_at(value.first, "unknown variant `{}`, expected {}", *name, choices());
  }
  // The result is an index into `names`, so their order is part of what the caller relies on.
  return static_cast<std::size_t>(found - names.begin());
}

Read<bool> Reader<bool>::read(const Value& value) {
  if (const auto* flag = value.as<bool>()) return *flag;
  return fail(invalid_type(value, "a boolean"));
}

Read<double> Reader<double>::read(const Value& value) {
  if (const auto* number = value.as<double>()) return *number;
  // The parser stores `1` as an integer, so both integer types are accepted. Beyond 2^53 the
  // conversion may round.
  if (const auto* number = value.as<std::uint64_t>()) return static_cast<double>(*number);
  if (const auto* number = value.as<std::int64_t>()) return static_cast<double>(*number);
  return fail(invalid_type(value, "a number"));
}

Read<std::string> Reader<std::string>::read(const Value& value) {
  if (const auto* text = value.as<std::string>()) return *text;
  return fail(invalid_type(value, "a string"));
}

}  // namespace qm::json
