#pragma once

#include <cstdio>
#include <utility>

#include "qm_core/result.hpp"

namespace qm {

/// Writes one line to standard error. A windowed program may have none; that is no failure.
template <class... Arguments>
void report(fmt::format_string<Arguments...> pattern, Arguments&&... arguments) {
  const auto line = fmt::format(pattern, std::forward<Arguments>(arguments)...) + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace qm
