// Any bytes give a value or an error, and a value survives being written and read again.

#include <algorithm>
#include <cstdlib>

#include "qm_core/json.hpp"

namespace {

/// Touches every text that a failed reading hands over, so that a sanitizer sees one that is gone.
void overwrite(std::string& text) { std::ranges::fill(text, '\0'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  using namespace qm::json;
  const auto value = parse({data, size}, overwrite);
  if (!value) return 0;
  for (const auto layout : {Layout::compact, Layout::pretty}) {
    if (parse(write(*value, layout).value()).value() != *value) std::abort();
  }
  return 0;
}
