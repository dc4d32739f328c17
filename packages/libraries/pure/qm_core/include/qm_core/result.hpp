#pragma once

// The one way to fail. An error is a sentence, or a record whose `fmt()` gives its sentence.

#include <concepts>
#include <expected>
#include <string>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

namespace qm {

template <class T = void, class E = std::string>
using Result = std::expected<T, E>;

/// A record with a display text. It can stand as an argument of `fmt::format`.
template <class T>
concept Displayable = requires(const T& value) {
  { value.fmt() } -> std::convertible_to<std::string>;
};

/// An error on its way out of a function. It becomes any `Result` of the same error type, and any
/// `Result` that carries sentences.
template <class E>
struct [[nodiscard]] Failure {
  E error;

  template <class T, class To>
    requires std::convertible_to<E, To> || (Displayable<E> && std::same_as<To, std::string>)
  operator Result<T, To>() && {
    if constexpr (std::convertible_to<E, To>) {
      return std::unexpected<To>(std::move(error));
    } else {
      return std::unexpected(error.fmt());
    }
  }
};

/// `return fail(error);`
template <class E>
Failure<std::decay_t<E>> fail(E&& error) {
  return {std::forward<E>(error)};
}

/// `return fail("could not save settings: {}", cause);`
template <class First, class... Rest>
Failure<std::string> fail(fmt::format_string<First, Rest...> pattern, First&& first,
                          Rest&&... rest) {
  return {fmt::format(pattern, std::forward<First>(first), std::forward<Rest>(rest)...)};
}

/// Passes a value through, and turns an error into what `convert` makes of it.
template <class T, class E, std::invocable<E> Convert>
[[nodiscard]] auto map_error(Result<T, E> result, Convert convert)
    -> Result<T, std::invoke_result_t<Convert, E>> {
  if (!result) return std::unexpected(convert(std::move(result).error()));
  if constexpr (std::is_void_v<T>) {
    return {};
  } else {
    return *std::move(result);
  }
}

/// Passes a value through, and puts an error into a sentence, where `pattern` has "{}".
/// A pattern without one replaces the error.
template <class T, class E>
[[nodiscard]] Result<T> explain(Result<T, E> result,
                                fmt::format_string<const std::type_identity_t<E>&> pattern = "{}") {
  return map_error(std::move(result), [&](const E& error) { return fmt::format(pattern, error); });
}

}  // namespace qm

template <qm::Displayable T>
struct fmt::formatter<T> : fmt::formatter<fmt::string_view> {
  auto format(const T& value, format_context& context) const {
    return formatter<string_view>::format(value.fmt(), context);
  }
};

/// Returns the error of a failed `Result` from the enclosing function.
#define QM_TRY(...)                                    \
  do {                                                 \
    if (auto qm_result = (__VA_ARGS__); !qm_result) {  \
      return ::qm::fail(std::move(qm_result).error()); \
    }                                                  \
  } while (false)

/// Like `QM_TRY`, and moves the value into `target`: `QM_ASSIGN(const auto text, read_file(path))`.
#define QM_ASSIGN(target, ...) QM_ASSIGN_VIA(QM_JOIN(qm_result_, __COUNTER__), target, __VA_ARGS__)
#define QM_ASSIGN_VIA(result, target, ...)                   \
  auto result = (__VA_ARGS__);                               \
  if (!result) return ::qm::fail(std::move(result).error()); \
  target = *std::move(result)
#define QM_JOIN(left, right) QM_JOIN_EXPANDED(left, right)
#define QM_JOIN_EXPANDED(left, right) left##right
