#pragma once

// From JSON values to C++ values. A record lists its fields once, and that gives both of its
// forms, the object and the array of the fields in order:
//
//     static json::Read<FileEntry> deserialize(const json::Value& value) {
//       return json::read_record(value, "FileEntry", json::required("sha256", &FileEntry::sha256),
//                                json::required("bytes", &FileEntry::bytes));
//     }
//
// Unknown members are skipped. A known member given twice, or a required one missing, is an error.

#include <array>
#include <limits>
#include <span>

#include "qm_core/json.hpp"

namespace qm::json {

template <class T>
using Read = Result<T, Error>;

/// How a `T` is read: by its own static `deserialize`, unless specialised below.
template <class T>
struct Reader {
  static Read<T> read(const Value& value) { return T::deserialize(value); }
};

template <class T>
[[nodiscard]] Read<T> read(const Value& value) {
  return Reader<T>::read(value);
}

/// Parses a text and reads its value.
template <class T>
[[nodiscard]] Read<T> parse_as(std::string_view text) {
  QM_ASSIGN(const Value value, parse(text));
  return read<T>(value);
}

/// "invalid type: {what was found}, expected {wanted}"
[[nodiscard]] Error invalid_type(const Value& found, std::string_view wanted);

// Records.

enum class Presence {
  required,
  nullable,  ///< May be missing from the object form, but has its place in the array form.
  optional,  ///< Keeps its default when missing, also from the end of the array form.
};

struct FieldRule {
  std::string_view name;
  Presence presence;
};

template <class Record, class T>
struct Field {
  FieldRule rule;
  T Record::* member;
};

template <class Record, class T>
constexpr Field<Record, T> required(std::string_view name, T Record::* member) {
  return {{name, Presence::required}, member};
}
template <class Record, class T>
constexpr Field<Record, T> nullable(std::string_view name, T Record::* member) {
  return {{name, Presence::nullable}, member};
}
template <class Record, class T>
constexpr Field<Record, T> optional(std::string_view name, T Record::* member) {
  return {{name, Presence::optional}, member};
}

namespace detail {

/// Points each of `found` at the value of the field that `rules` has at the same index.
Read<void> find_fields(const Value& value, std::string_view record_name,
                       std::span<const FieldRule> rules, std::span<const Value*> found);
Read<std::uint64_t> read_unsigned(const Value& value, int bits);
Read<std::size_t> read_variant(const Value& value, std::span<const std::string_view> names);

}  // namespace detail

/// Reads a record from its object form or its array form.
template <class Record, class... T>
[[nodiscard]] Read<Record> read_record(const Value& value, std::string_view name,
                                       Field<Record, T>... fields) {
  std::array<const Value*, sizeof...(T)> found{};
  QM_TRY(detail::find_fields(value, name, std::array{fields.rule...}, found));

  Record record{};
  Read<void> outcome;
  auto next = found.begin();
  const auto fill = [&]<class Type>(Type& member) -> Read<void> {
    if (const Value* source = *next++) {
      QM_ASSIGN(member, read<Type>(*source));
    }
    return {};
  };
  if (((outcome = fill(record.*fields.member)) && ...)) return record;
  return fail(std::move(outcome).error());
}

/// Reads a record that has no array form.
template <class Record, class... T>
[[nodiscard]] Read<Record> read_object(const Value& value, std::string_view name,
                                       Field<Record, T>... fields) {
  if (!value.as<Object>()) return fail(invalid_type(value, fmt::format("struct {}", name)));
  return read_record(value, name, fields...);
}

// Everything that is not a record.

template <>
struct Reader<Value> {
  static Read<Value> read(const Value& value) { return Read<Value>{std::in_place, value}; }
};

template <>
struct Reader<bool> {
  static Read<bool> read(const Value& value);
};

template <>
struct Reader<double> {
  static Read<double> read(const Value& value);
};

template <>
struct Reader<std::string> {
  static Read<std::string> read(const Value& value);
};

template <std::unsigned_integral T>
struct Reader<T> {
  static Read<T> read(const Value& value) {
    QM_ASSIGN(const auto number, detail::read_unsigned(value, std::numeric_limits<T>::digits));
    return static_cast<T>(number);
  }
};

/// The value's text, or an object whose one member has that name and holds null.
template <NamedEnum T>
struct Reader<T> {
  static Read<T> read(const Value& value) {
    QM_ASSIGN(const auto index, detail::read_variant(value, variant_names(T{})));
    return static_cast<T>(index);
  }
};

template <class T>
struct Reader<std::optional<T>> {
  static Read<std::optional<T>> read(const Value& value) {
    if (value.is_null()) return std::nullopt;
    QM_ASSIGN(auto present, json::read<T>(value));
    return std::optional{std::move(present)};
  }
};

template <class T>
struct Reader<std::vector<T>> {
  static Read<std::vector<T>> read(const Value& value) {
    const auto* elements = value.as<Array>();
    if (!elements) return fail(invalid_type(value, "a sequence"));
    std::vector<T> list;
    for (const Value& element : *elements) {
      QM_ASSIGN(auto item, json::read<T>(element));
      list.push_back(std::move(item));
    }
    return list;
  }
};

/// Of two equal keys the later one stays.
template <class T, class Order>
struct Reader<std::map<std::string, T, Order>> {
  static Read<std::map<std::string, T, Order>> read(const Value& value) {
    const auto* members = value.as<Object>();
    if (!members) return fail(invalid_type(value, "a map"));
    std::map<std::string, T, Order> map;
    for (const auto& [key, member] : *members) {
      QM_ASSIGN(auto item, json::read<T>(member));
      map.insert_or_assign(map.end(), key, std::move(item));
    }
    return map;
  }
};

}  // namespace qm::json
