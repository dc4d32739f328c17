#pragma once

#include <utility>
#include <variant>

namespace qm {

/// Calls the one of `cases` that takes what `variant` holds. A missing case does not compile.
template <class Answer = void, class Variant, class... Cases>
Answer match(Variant&& variant, Cases... cases) {
  struct Overloads : Cases... {
    using Cases::operator()...;
  };
  return std::visit<Answer>(Overloads{std::move(cases)...}, std::forward<Variant>(variant));
}

}  // namespace qm
